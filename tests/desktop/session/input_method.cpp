#include "session/input_method.h"

#include "support/target_file.h"

#include <fstream>
#include <stdexcept>

namespace {

const TSeconds StartTimeout = 60s;
const TSeconds SwitchTimeout = 30s;

// IBus's engine of the plain US layout, which it switches off to.
const char IBusLayout[] = "xkb:us::eng";

// Fcitx's input methods as its configuration tool writes them: the layout
// first, which is where it switches off to.
const char FcitxProfile[] = "[Groups/0]\n"
                            "Name=Default\n"
                            "Default Layout=us\n"
                            "DefaultIM=keyboard-us\n"
                            "\n"
                            "[Groups/0/Items/0]\n"
                            "Name=keyboard-us\n"
                            "Layout=\n"
                            "\n"
                            "[Groups/0/Items/1]\n"
                            "Name=pinyin\n"
                            "Layout=\n"
                            "\n"
                            "[GroupOrder]\n"
                            "0=Default\n";

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

TInputMethod::TInputMethod(TMethod method, const TSessionBus& bus,
                           const std::map<std::string, std::string>& display)
    : method_(method), session_(bus.Environment()), home_(bus.RuntimeFolder() / "input-method")
{
    session_.insert(display.begin(), display.end());
    std::filesystem::create_directories(home_ / "config");
    TLaunch daemon{{}, DaemonEnvironment(), home_, -1};
    daemon.Unset = TSessionBus::Foreign();
    daemon.ErrorFile = home_ / "daemon.log";
    if (method_ == TMethod::IBus) {
        // Without its panel and emoji window, and with its settings in
        // memory instead of dconf's: an engine (libpinyin) asks for them
        // before it types.
        daemon.Command = {"/usr/bin/ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                          "--config=/usr/libexec/ibus-memconf", "--cache=none"};
        daemon.Environment["GSETTINGS_BACKEND"] = "memory";
    } else {
        std::filesystem::create_directories(home_ / "config" / "fcitx5");
        std::ofstream(home_ / "config" / "fcitx5" / "profile") << FcitxProfile;
        // Without its own windows, and without its Wayland front end, which
        // only a compositor that starts it as its input method lets in;
        // GTK reaches it through its module on the bus.
        daemon.Command = {"/usr/bin/fcitx5",
                          "--disable=wayland,waylandim,xim,classicui,kimpanel,notificationitem,clipboard"};
    }
    daemon_ = std::make_unique<TChildProcess>(daemon);
    // Up once it answers on its address.
    bool up = WaitUntil(
        [&] {
            if (!daemon_->Running())
                return true;
            if (method_ == TMethod::IBus) {
                Run({"/usr/bin/ibus", "engine", IBusLayout}, false);
                return Run({"/usr/bin/ibus", "engine"}, false) == IBusLayout;
            }
            // Asked of the bus, which would otherwise start another Fcitx
            // of its own (its service file) for the first call.
            return Run({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"},
                       false)
                       .find("boolean true") != std::string::npos;
        },
        StartTimeout);
    if (!up || !daemon_->Running())
        throw std::runtime_error("the input method's daemon did not start:\n" + ReadAll(home_ / "daemon.log"));
    engine_ = method_ == TMethod::IBus ? IBusLayout : "keyboard-us";
}

TInputMethod::~TInputMethod() { daemon_->Stop(5s); }

std::map<std::string, std::string> TInputMethod::DaemonEnvironment() const
{
    std::map<std::string, std::string> environment = session_;
    environment["HOME"] = home_.string();
    environment["XDG_CONFIG_HOME"] = (home_ / "config").string();
    environment["XDG_CACHE_HOME"] = (home_ / "cache").string();
    environment["XDG_DATA_HOME"] = (home_ / "data").string();
    return environment;
}

std::map<std::string, std::string> TInputMethod::Environment() const
{
    return {{"GTK_IM_MODULE", method_ == TMethod::IBus ? "ibus" : "fcitx"},
            {"XDG_CONFIG_HOME", (home_ / "config").string()}};
}

// Its output, trimmed; "ok" for a command that succeeds silently, "" for one
// that fails where that may be.
std::string TInputMethod::Run(const std::vector<std::string>& command, bool mustSucceed) const
{
    TLaunch launch{command, DaemonEnvironment(), home_, -1};
    launch.Unset = TSessionBus::Foreign();
    launch.ErrorFile = home_ / "commands.log";
    TRunResult result = RunToEnd(launch, SwitchTimeout);
    if (result.ExitCode != 0) {
        if (mustSucceed)
            throw std::runtime_error(command.front() + " failed: " + result.Output + "\n" +
                                     ReadAll(home_ / "commands.log"));
        return "";
    }
    std::string output = Trimmed(result.Output);
    return output.empty() ? "ok" : output;
}

// A call of Fcitx's controller (what fcitx5-remote asks, with the patience
// of a loaded machine: Fcitx answers nothing while its pinyin loads its
// dictionaries, which outlasts fcitx5-remote's); its answer's last word.
std::string TInputMethod::Fcitx(const std::string& method, const std::string& argument) const
{
    std::vector<std::string> call = {"/usr/bin/dbus-send", "--session", "--print-reply=literal",
                                     "--reply-timeout=25000", "--dest=org.fcitx.Fcitx5", "/controller",
                                     "org.fcitx.Fcitx.Controller1." + method};
    if (!argument.empty())
        call.push_back("string:" + argument);
    std::string answer = Run(call);
    return answer.substr(answer.find_last_of(" \n") + 1);
}

void TInputMethod::SwitchTo(const std::string& engine)
{
    std::string current;
    if (method_ == TMethod::IBus) {
        // Which then sets the X server's layout to the engine's with
        // setxkbmap, and fails where there is none to set (Wayland), after
        // the switch.
        Run({"/usr/bin/ibus", "engine", engine}, false);
        current = Run({"/usr/bin/ibus", "engine"});
    } else {
        // Fcitx switches the focused box's: asked again until the box that
        // the dialog's focus gave has met it.
        WaitUntil(
            [&] {
                Fcitx("SetCurrentIM", engine);
                return (current = Fcitx("CurrentInputMethod")) == engine;
            },
            SwitchTimeout);
    }
    if (current != engine)
        throw std::runtime_error("the input method took " + current + ", not " + engine);
}

void TInputMethod::Select(const std::string& engine)
{
    SwitchTo(engine);
    engine_ = engine;
}

void TInputMethod::Sync() const
{
    // The daemon answers on its bus in order.
    if (method_ == TMethod::IBus)
        Run({"/usr/bin/ibus", "engine"});
    else
        Fcitx("State");
}

void TInputMethod::SwitchOff()
{
    if (method_ == TMethod::IBus)
        return SwitchTo(IBusLayout);
    SwitchFcitx("Deactivate", "1");
}

void TInputMethod::SwitchOn()
{
    if (method_ == TMethod::IBus)
        return SwitchTo(engine_);
    SwitchFcitx("Activate", "2");
    SwitchTo(engine_);
}

// Fcitx's State: 1 off, 2 on.
void TInputMethod::SwitchFcitx(const std::string& call, const std::string& state)
{
    Fcitx(call);
    std::string now;
    if (!WaitUntil([&] { return (now = Fcitx("State")) == state; }, SwitchTimeout))
        throw std::runtime_error("Fcitx did not " + call + ": state " + now);
}
