// The tests' hands and eyes on an X display: presses keys, types and clicks
// the mouse through libxdo; finds top-level windows by title and reads the
// CLIPBOARD selection.
#pragma once

#include "session/poll.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// X's own names (None, Button1, ...) would clash with the form's and the
// test framework's, so Xlib stays out of this header.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display
struct xdo;
using TWindow = unsigned long;  // an X window id
const TWindow NoWindow = 0;

struct TScreenRect {
    int Left, Top, Width, Height;
};

struct TFrameExtents {
    int Left, Right, Top, Bottom;
};

// The sizes a window lets the window manager give it (WM_NORMAL_HINTS);
// 0 where it sets no bound.
struct TSizeRange {
    int MinWidth, MinHeight, MaxWidth, MaxHeight;
    bool operator==(const TSizeRange& other) const
    {
        return MinWidth == other.MinWidth && MinHeight == other.MinHeight &&
               MaxWidth == other.MaxWidth && MaxHeight == other.MaxHeight;
    }
};

class TDesktop {
public:
    explicit TDesktop(const std::string& display);
    ~TDesktop();  // unbinds the keycodes it bound
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    // The managed top-level windows whose title is `title`.
    std::vector<TWindow> WindowsTitled(const std::string& title);
    // Every managed top-level window's title, for messages.
    std::string Titles();
    bool Exists(TWindow window);

    // Where the window's own area (inside the frame) is on the screen.
    TScreenRect Area(TWindow window);
    TFrameExtents Frame(TWindow window);
    // A window's property of 32-bit values, whatever its type, as xprop
    // shows it; empty when the window has none.
    std::vector<long> Longs(TWindow window, const char* property);
    // A property of atoms by their names (_NET_WM_ALLOWED_ACTIONS, which
    // the window manager sets).
    std::vector<std::string> AtomNames(TWindow window, const char* property);
    TSizeRange SizeRange(TWindow window);
    // Whether the window manager has made `window` the active one and the
    // keyboard focus is on it.
    bool Focused(TWindow window);
    // Asks the window manager to close `window`, as its close box does.
    void RequestClose(TWindow window);
    // Returns once the window manager has dealt with everything that
    // happened so far. X gives the next program the window ids of the last
    // one that ended; the manager must be done with the old windows first.
    void SyncWithManager(TSeconds timeout);

    // A key with modifiers, by keysym names joined with "+": "Tab",
    // "shift+Tab", "ctrl+v", "alt+F4".
    void Press(const std::string& chord);
    // Each character of the UTF-8 `text` as one key press, with Shift where
    // the keyboard needs it; a character the keyboard lacks is bound to a
    // spare keycode first.
    void Type(const std::string& text);
    // Binds the characters of `text` that the keyboard lacks now, so that
    // a program started later finds them in its first look at the keyboard.
    void Provide(const std::string& text);
    void Click(int x, int y);
    // Whether a key of the keyboard, as it was when this desktop was made,
    // types the keysym named `name` ("c", "Cyrillic_es").
    bool HasKey(const std::string& name);

    TWindow ClipboardOwner();
    // The CLIPBOARD's text as UTF-8, or nothing when it has none.
    std::optional<std::string> ReadClipboard(TSeconds timeout);

private:
    unsigned long Intern(const char* name);
    std::vector<unsigned long> Cardinals(TWindow window, const char* property, unsigned long type);
    std::string Title(TWindow window);
    std::vector<TWindow> Managed();
    bool OnKeyboard(unsigned long keysym);
    unsigned char BindSpare(unsigned long keysym);
    void Refresh();

    _XDisplay* x_;
    xdo* xdo_ = nullptr;  // reads the keyboard's map when made: made anew after a binding
    TWindow receiver_;  // where selections are delivered
    std::map<unsigned long, unsigned char> bound_;  // keysym: spare keycode
};
