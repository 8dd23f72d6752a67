#include "session/wayland_compositor.h"

#include "session/session_bus.h"
#include "cases/project_files.h"

#include "support/target_file.h"

#include <stdexcept>

namespace {

const TSeconds StartTimeout = 30s;

}  // namespace

TWaylandCompositor::TWaylandCompositor(const std::filesystem::path& runtimeFolder, bool withKeyboard)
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
    if (withKeyboard) {
        keyboard_ = runtimeFolder / "weston-keys";
        weston.Command.push_back("--modules=" + InProject(PADWRIGHT_WESTON_KEYS_MODULE));
        weston.Environment["PADWRIGHT_WESTON_KEYS"] = keyboard_.string();
        // A US keyboard as weston makes it, whatever the tests' own is,
        // with a compose key as a desktop's settings give one.
        weston.Environment["XKB_DEFAULT_OPTIONS"] = "compose:ralt";
        weston.Unset.insert(weston.Unset.end(), {"XKB_DEFAULT_RULES", "XKB_DEFAULT_MODEL", "XKB_DEFAULT_LAYOUT", "XKB_DEFAULT_VARIANT"});
    }
    weston_ = std::make_unique<TChildProcess>(weston);
    std::filesystem::path socket = runtimeFolder / socket_;
    auto up = [&] { return Listens(socket) && (keyboard_.empty() || Listens(keyboard_)); };
    if (!WaitUntil([&] { return up() || !weston_->Running(); }, StartTimeout) ||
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
