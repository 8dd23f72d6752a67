#include "session/session_bus.h"

#include "session/unix_socket.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <unistd.h>

namespace {

const TSeconds StartTimeout = 30s;

// The buses of the displays' sessions, by display.
std::map<std::string, const TSessionBus*>& SessionBuses()
{
    static std::map<std::string, const TSessionBus*> buses;
    return buses;
}

}  // namespace

bool Listens(const std::filesystem::path& path)
{
    const int fd = ConnectUnixSocket(path);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

TSessionBus::TSessionBus(std::string display) : display_(std::move(display))
{
    // mkdtemp makes it private (0700), as a runtime folder must be.
    char tmpl[] = "/tmp/padwright-session-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    folder_ = tmpl;
    // What the bus starts (the accessibility bus's launcher, dconf's
    // service) sees this environment: no display of the user's, our runtime
    // folder, and settings of its own there, for what the session changes
    // (a screen reader that turns accessibility on) is not the user's.
    TLaunch daemon{{"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                    "--address=unix:path=" + (folder_ / "bus").string()},
                   {{"XDG_RUNTIME_DIR", folder_.string()}, {"XDG_CONFIG_HOME", (folder_ / "config").string()}},
                   {},
                   -1};
    daemon.Unset = Foreign();
    daemon_ = std::make_unique<TChildProcess>(daemon);
    if (!WaitUntil([&] { return Listens(folder_ / "bus") || !daemon_->Running(); }, StartTimeout) ||
        !daemon_->Running())
        throw std::runtime_error("dbus-daemon did not start");
    if (!display_.empty())
        SessionBuses()[display_] = this;
}

TSessionBus::~TSessionBus()
{
    if (!display_.empty())
        SessionBuses().erase(display_);
    daemon_->Stop(5s);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::map<std::string, std::string> TSessionBus::Environment() const
{
    return {{"XDG_RUNTIME_DIR", folder_.string()},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder_ / "bus").string()}};
}

std::map<std::string, std::string> SessionBusOf(const std::string& display)
{
    auto bus = SessionBuses().find(display);
    return bus == SessionBuses().end() ? std::map<std::string, std::string>{} : bus->second->Environment();
}

const std::vector<std::string>& TSessionBus::Foreign()
{
    static const std::vector<std::string> names = {"AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE",
                                                   "GDK_BACKEND", "DISPLAY", "WAYLAND_DISPLAY"};
    return names;
}
