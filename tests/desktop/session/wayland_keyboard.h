// The keyboard of a weston of the tests' own (TWaylandCompositor with one):
// its keys pressed as a user presses them, through the module that gives
// weston's headless backend a seat (tests/desktop/fixtures/weston_keys.c).
// The keymap is weston's: US, with the compose key on Right Alt.
#pragma once

#include <filesystem>
#include <string>

class TWaylandKeyboard {
public:
    explicit TWaylandKeyboard(const std::filesystem::path& socket);
    ~TWaylandKeyboard();
    TWaylandKeyboard(const TWaylandKeyboard&) = delete;
    TWaylandKeyboard& operator=(const TWaylandKeyboard&) = delete;

    // A key with modifiers, by X's keysym names joined with "+", as
    // TDesktop::Press takes them: "Tab", "shift+Tab", "Multi_key".
    void Press(const std::string& chord);
    // Whether a window has the keyboard's focus.
    bool Focused();

private:
    std::string Ask(const std::string& request);
    void Key(unsigned code, bool pressed);

    int fd_ = -1;
};
