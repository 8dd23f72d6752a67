#include "session/wayland_compositor.h"

#include "session/session_bus.h"

#include "support/target_file.h"

#include <stdexcept>

namespace {

const TSeconds StartTimeout = 30s;

}  // namespace

TWaylandCompositor::TWaylandCompositor(const std::filesystem::path& runtimeFolder)
    : log_(runtimeFolder / "weston.log"), socket_("wayland-padwright")
{
    // No weston.ini of the user's: the desktop shell as it comes, and no
    // XWayland, which only a module named there or --xwayland would load.
    TLaunch weston{{"/usr/bin/weston", "--backend=headless-backend.so", "--socket=" + socket_,
                    "--no-config", "--idle-time=0", "--log=" + log_.string(),
                    "--logger-scopes=log,proto"},
                   {{"XDG_RUNTIME_DIR", runtimeFolder.string()}},
                   {},
                   -1};
    weston.Unset = TSessionBus::Foreign();
    weston_ = std::make_unique<TChildProcess>(weston);
    std::filesystem::path socket = runtimeFolder / socket_;
    if (!WaitUntil([&] { return Listens(socket) || !weston_->Running(); }, StartTimeout) ||
        !weston_->Running())
        throw std::runtime_error("weston did not start:\n" + ProtocolLog());
}

TWaylandCompositor::~TWaylandCompositor()
{
    weston_->Stop(5s);
}

std::string TWaylandCompositor::ProtocolLog() const
{
    return ReadAll(log_);
}
