// A Wayland compositor of the tests' own: weston on its headless backend,
// which draws nowhere and needs no X server, with no XWayland. It logs
// every request its clients make, which says what they showed.
#pragma once

#include "session/child_process.h"

#include <filesystem>
#include <memory>
#include <string>

class TWaylandCompositor {
public:
    // Its socket in `runtimeFolder` (XDG_RUNTIME_DIR), which is the test's
    // own. `withKeyboard`: with a keyboard that the tests type on
    // (TWaylandKeyboard, at Keyboard()); headless weston has none.
    explicit TWaylandCompositor(const std::filesystem::path& runtimeFolder, bool withKeyboard = false);
    ~TWaylandCompositor();  // ends weston and its own clients
    TWaylandCompositor(const TWaylandCompositor&) = delete;
    TWaylandCompositor& operator=(const TWaylandCompositor&) = delete;

    const std::string& Socket() const { return socket_; }  // WAYLAND_DISPLAY's value
    const std::filesystem::path& Keyboard() const { return keyboard_; }
    // The requests and events of every client so far, one per line:
    // "... rq xdg_toplevel@14.set_title(\"...\")".
    std::string ProtocolLog() const;

private:
    std::filesystem::path log_;
    std::filesystem::path keyboard_;
    std::string socket_;
    std::unique_ptr<TChildProcess> weston_;
};
