/*
 * Brings up an X display in steps that depend on each other, and takes it down again. The
 * constructor starts Xvfb and learns its display number through a pipe, since the other programs
 * need that number in DISPLAY. It then makes a temporary folder for the settings files, publishes
 * resources and XSETTINGS if there are any, and starts openbox last, so that openbox meets the
 * finished settings. Each wait for a server program also ends when that program exits, so an early
 * death is reported without sitting out the timeout.
 */
#include "session/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

const TSeconds StartTimeout = 30s;

// Reads the display number that Xvfb writes to the pipe once it accepts
// connections.
std::string ReadDisplayNumber(int fd, TChildProcess& xvfb)
{
    std::string digits;
    bool done = WaitUntil(
        [&] {
            char buffer[16];
            ssize_t n = read(fd, buffer, sizeof buffer);
            // The pipe is non-blocking: with nothing to read yet, read gives -1 and the next poll
            // tries again. The number may come in pieces, so they are gathered until the newline.
            if (n > 0)
                digits.append(buffer, static_cast<std::size_t>(n));
            return digits.find('\n') != std::string::npos || !xvfb.Running();
        },
        StartTimeout);
    // The wait also ends when Xvfb exits, so only the newline proves that the number is whole.
    if (!done || digits.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb did not start");
    // "99\n" gives "99", from which the constructor makes ":99".
    return digits.substr(0, digits.find('\n'));
}

// Whether a window manager manages windows on the display: it has taken a
// window we mapped into its list. (It announces itself before it is ready,
// and may drop what it is sent meanwhile.)
bool ManagerReady(const std::string& display)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(x, probe);
    XSync(x, False);
    Atom clients = XInternAtom(x, "_NET_CLIENT_LIST", False);
    // One second for each probe: a window whose mapping was dropped would never be listed, so the
    // constructor calls again and a fresh window is mapped.
    bool managed = WaitUntil(
        [&] {
            Atom type;
            int format;
            unsigned long count = 0, after;
            unsigned char* data = nullptr;
            bool found = false;
            if (XGetWindowProperty(x, DefaultRootWindow(x), clients, 0, 4096, False, XA_WINDOW,
                                   &type, &format, &count, &after, &data) == Success &&
                data) {
                // Xlib hands out items of format 32 as longs, even where a long has 64 bits.
                auto* windows = reinterpret_cast<unsigned long*>(data);
                for (unsigned long i = 0; i < count; ++i)
                    found = found || windows[i] == probe;
            }
            if (data)
                XFree(data);
            return found;
        },
        1s);
    XDestroyWindow(x, probe);
    XCloseDisplay(x);
    return managed;
}

}  // namespace

void TXServer::MergeResources(const std::string& resources)
{
    std::filesystem::path file = home_ / "resources";
    std::ofstream(file) << resources << "\n";
    TRunResult merged =
        RunToEnd({{"/usr/bin/xrdb", "-nocpp", "-merge", file.string()}, {{"DISPLAY", display_}}, {}, -1},
                 StartTimeout);
    if (merged.ExitCode != 0)
        throw std::runtime_error("xrdb could not merge \"" + resources + "\" on " + display_);
}

void TXServer::StartSettingsManager(const std::string& settings)
{
    std::filesystem::path file = home_ / "xsettingsd.conf";
    std::ofstream(file) << settings << "\n";
    xsettingsd_ = std::make_unique<TChildProcess>(
        TLaunch{{"/usr/bin/xsettingsd", "--config", file.string()}, {{"DISPLAY", display_}}, {}, -1});
    // Ready once it owns the screen's XSETTINGS selection.
    ::Display* x = XOpenDisplay(display_.c_str());
    if (!x)
        throw std::runtime_error("cannot open " + display_);
    // The 0 is the screen's number, the same that Xvfb is given with -screen.
    Atom selection = XInternAtom(x, "_XSETTINGS_S0", False);
    bool owned = WaitUntil([&] { return XGetSelectionOwner(x, selection) != None || !xsettingsd_->Running(); },
                           StartTimeout);
    owned = owned && XGetSelectionOwner(x, selection) != None;
    XCloseDisplay(x);
    if (!owned)
        throw std::runtime_error("xsettingsd did not start on " + display_);
}

// Openbox's own settings file, read instead of the system's: every
// window without decorations, the rest as openbox has it by default.
void TXServer::LeaveFramesOut()
{
    // Must match the XDG_CONFIG_HOME that openbox is started with, and be written before it
    // starts.
    std::filesystem::create_directories(home_ / "config" / "openbox");
    std::ofstream(home_ / "config" / "openbox" / "rc.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
           "  <applications><application class=\"*\"><decor>no</decor></application></applications>\n"
           "</openbox_config>\n";
}

TXServer::TXServer(const TDisplaySettings& settings)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    std::string screen =
        std::to_string(settings.Width) + "x" + std::to_string(settings.Height) + "x24";
    // With -noreset the server keeps its state when its last client leaves; otherwise the
    // resources would be lost as soon as xrdb disconnects.
    TLaunch xvfb{{"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                  "-dpi", std::to_string(settings.PixelsPerInch), "-nolisten", "tcp", "-noreset"},
                 {},
                 {},
                 fds[1]};
    xvfb_ = std::make_unique<TChildProcess>(xvfb);
    close(fds[1]);
    // The read end is a bare descriptor that no destructor closes, so the failing path closes it
    // too.
    try {
        display_ = ":" + ReadDisplayNumber(fds[0], *xvfb_);
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);

    // An array, because mkdtemp writes the name it chose over the X's.
    char tmpl[] = "/tmp/padwright-openbox-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    home_ = tmpl;
    if (!settings.Resources.empty())
        MergeResources(settings.Resources);
    if (!settings.XSettings.empty())
        StartSettingsManager(settings.XSettings);
    if (!settings.Frames)
        LeaveFramesOut();
    openbox_ = std::make_unique<TChildProcess>(
        TLaunch{{"/usr/bin/openbox"},
                {{"DISPLAY", display_},
                 {"XDG_CONFIG_HOME", (home_ / "config").string()},
                 {"XDG_CACHE_HOME", (home_ / "cache").string()}},
                {},
                -1});
    if (!WaitUntil([&] { return ManagerReady(display_) || !openbox_->Running(); }, StartTimeout) ||
        !openbox_->Running())
        throw std::runtime_error("openbox did not start on " + display_);
}

// Runs only after a constructor that finished, so openbox_ and xvfb_ are set, while xsettingsd_ is
// empty without XSettings. The server goes last, as the other two are its clients.
TXServer::~TXServer()
{
    // Politely, so that Xvfb removes its lock file and socket.
    if (xsettingsd_)
        xsettingsd_->Stop(5s);
    openbox_->Stop(5s);
    xvfb_->Stop(5s);
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}
