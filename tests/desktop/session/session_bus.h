// A D-Bus session bus of the tests' own, as a desktop session starts one:
// the accessibility bus (at-spi2-core) is started on it when the first
// program asks for it, so screen readers and programs meet there. It lives
// in a runtime folder of its own (XDG_RUNTIME_DIR), which a Wayland
// compositor of the same test may share.
#pragma once

#include "session/child_process.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TSessionBus {
public:
    // With `display`, the bus of that X display's session: every Linux
    // program that the tests start there meets it (SessionBusOf), instead
    // of autolaunching a bus of its own that would outlive the tests.
    explicit TSessionBus(std::string display = {});
    ~TSessionBus();  // ends the bus with everything it started, removes the folder
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;

    const std::filesystem::path& RuntimeFolder() const { return folder_; }
    // What a program of the session is started with: XDG_RUNTIME_DIR and
    // DBUS_SESSION_BUS_ADDRESS.
    std::map<std::string, std::string> Environment() const;
    // The variables that would lead a program elsewhere: to the user's own
    // accessibility bus or display.
    static const std::vector<std::string>& Foreign();

private:
    std::string display_;
    std::filesystem::path folder_;
    std::unique_ptr<TChildProcess> daemon_;
};

// The Environment() of the bus of `display`'s session; empty where it has
// none.
std::map<std::string, std::string> SessionBusOf(const std::string& display);

// Whether a server listens on the Unix socket at `path`.
bool Listens(const std::filesystem::path& path);
