// An input method of the tests' own, as a desktop session starts it: IBus
// (GNOME's) or Fcitx 5 (KDE's, many CJK users'), its daemon on the session's
// bus for its display, its settings and address in a home of the session's
// own. Programs reach it through GTK's module of that name.
#pragma once

#include "session/child_process.h"
#include "session/session_bus.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

enum class TMethod { IBus, Fcitx };

class TInputMethod {
public:
    // `display`: DISPLAY or WAYLAND_DISPLAY, with its value.
    TInputMethod(TMethod method, const TSessionBus& bus, const std::map<std::string, std::string>& display);
    ~TInputMethod();  // ends the daemon with its engines
    TInputMethod(const TInputMethod&) = delete;
    TInputMethod& operator=(const TInputMethod&) = delete;

    // What a program of the session is started with: GTK_IM_MODULE as the
    // desktop sets it, and the session's settings, where IBus's address is.
    std::map<std::string, std::string> Environment() const;
    // Makes `engine` the one that types (IBus's name of an engine, Fcitx's
    // of an input method): for IBus the whole session's, for Fcitx the
    // focused box's, as its menu does. Returns once it has taken over.
    void Select(const std::string& engine);
    // As the desktop's switch (Super+Space, Ctrl+Space) turns the engine
    // off, to the plain layout, and back on.
    void SwitchOff();
    void SwitchOn();
    // Returns once the daemon has answered everything sent to it so far: a
    // key a program passed it has been answered, with its commit.
    void Sync() const;

private:
    std::string Run(const std::vector<std::string>& command, bool mustSucceed = true) const;
    void SwitchTo(const std::string& engine);
    void SwitchFcitx(const std::string& call, const std::string& state);
    std::string Fcitx(const std::string& method, const std::string& argument = "") const;
    std::map<std::string, std::string> DaemonEnvironment() const;

    TMethod method_;
    std::map<std::string, std::string> session_;  // the bus's and the display
    std::filesystem::path home_;
    std::string engine_;  // the one selected
    std::unique_ptr<TChildProcess> daemon_;
};
