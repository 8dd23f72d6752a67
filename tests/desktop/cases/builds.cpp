#include "cases/builds.h"

#include "session/clipboard_owner.h"
#include "cases/project_files.h"
#include "session/session_bus.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::vector<std::string> WithArguments(std::vector<std::string> command,
                                       const std::vector<std::string>& arguments)
{
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Says what it could not read, with the text as it came.
std::vector<TMessageBox> Parsed(const std::string& copy, const char* source)
{
    auto boxes = ParseMessageBoxes(copy);
    if (!boxes)
        throw std::runtime_error(std::string(source) + " is not a message box's copy: \"" + copy +
                                 "\"");
    return *boxes;
}

// The native program: its error box copies itself to the CLIPBOARD with
// Ctrl+C, as a Windows message box does.
class TLinuxBuild : public TBuild {
public:
    // Every start with `environment` as well (GTK's scale), and with the
    // project's library at `preload` preloaded where it is not null; named
    // `name` in the tests' names.
    explicit TLinuxBuild(std::map<std::string, std::string> environment = {}, std::string name = "linux",
                         const char* preload = nullptr)
        : environment_(std::move(environment)), name_(std::move(name)), preload_(preload)
    {
    }

    const char* Name() const override { return name_.c_str(); }
    fs::path Program() const override { return InProject(PADWRIGHT_LINUX_PROGRAM); }
    std::string Title() const override { return "padwright"; }
    TRenamedCopy Renamed() const override { return {"PadWright.bin", "Padwright"}; }
    TTestProgram WithoutEditBoxes() const override
    {
        return {InProject(PADWRIGHT_LINUX_WITHOUT_BOXES), "padwright-without-boxes"};
    }
    TSeconds Patience() const override { return 30s; }

    TLaunch Launch(const fs::path& program, const std::string& display,
                   const std::vector<std::string>& arguments) const override
    {
        std::map<std::string, std::string> environment = SessionBusOf(display);
        environment.insert(environment_.begin(), environment_.end());
        if (preload_)
            environment["LD_PRELOAD"] = PreloadFromProject(preload_);
        environment["DISPLAY"] = display;
        // GTK's own input method: with IBus or Fcitx installed, GTK would
        // take theirs in any locale (input_method_test.cpp types through them).
        environment.insert({"GTK_IM_MODULE", "gtk-im-context-simple"});
        return {WithArguments({program.string()}, arguments), environment, {}, -1};
    }

    // GTK's chooser: Ctrl+L opens its location box.
    void ChooseInChooser(TDesktop& desktop, const fs::path& folder) const override
    {
        desktop.Press("ctrl+l");
        desktop.Type(folder.string());
        desktop.Press("Return");
    }

    std::vector<TMessageBox> ReadErrorBoxes(TDesktop& desktop, const std::string& display) override
    {
        // Ours until the box takes it: then what we read is the box's copy.
        TClipboardOwner mark(display, "(not copied)");
        desktop.Press("ctrl+c");
        if (!WaitUntil(
                [&] {
                    TWindow owner = desktop.ClipboardOwner();
                    return owner != NoWindow && owner != mark.Owner();
                },
                Patience()))
            throw std::runtime_error("Ctrl+C in the error box put nothing on the CLIPBOARD");
        auto copy = desktop.ReadClipboard(Patience());
        if (!copy)
            throw std::runtime_error("the error box's CLIPBOARD holds no text");
        return Parsed(*copy, "the error box's CLIPBOARD");
    }

private:
    std::map<std::string, std::string> environment_;
    std::string name_;
    const char* preload_;
};

// The Windows build whose programs the Windows cases run: the win64 tree's,
// or the win32 tree's where PADWRIGHT_TEST_WINDOWS_BUILD is "win32" (in the
// guest of tools/guest, whose kernel runs 32-bit code). The helpers that
// read and set the dialog from outside are the win64 ones for both.
// Both run from copies (project_files.h), whose titles no length of the
// clone's path can cut.
struct TWindowsPrograms {
    const char* Name;
    const char* Program;  // as InProject names them
    const char* WithoutBoxes;
};

const TWindowsPrograms& WindowsPrograms()
{
    static const TWindowsPrograms win64{"win64", PADWRIGHT_WIN64_PROGRAM, PADWRIGHT_WIN64_WITHOUT_BOXES};
    static const TWindowsPrograms win32{"win32", PADWRIGHT_WIN32_PROGRAM, PADWRIGHT_WIN32_WITHOUT_BOXES};
    const char* chosen = std::getenv("PADWRIGHT_TEST_WINDOWS_BUILD");
    if (!chosen || !*chosen || std::string(chosen) == win64.Name)
        return win64;
    if (std::string(chosen) == win32.Name)
        return win32;
    throw std::runtime_error("PADWRIGHT_TEST_WINDOWS_BUILD is \"" + std::string(chosen) +
                             "\", neither win64 nor win32");
}

// The Windows program under Wine, in a prefix of the tests' own. Wine's
// message box copies nothing with Ctrl+C, so a small Windows program in the
// same prefix reads the boxes instead.
class TWindowsBuild : public TBuild {
public:
    // In `prefix`, whose LogPixels (the system's scale) is `pixelsPerInch`;
    // every Wine program started with `environment` as well (a locale).
    explicit TWindowsBuild(std::string prefix, int pixelsPerInch = 96,
                           std::map<std::string, std::string> environment = {})
        : programs_(WindowsPrograms()), prefix_(std::move(prefix)), pixelsPerInch_(pixelsPerInch),
          environment_(std::move(environment))
    {
        environment_.insert({"WINEDEBUG", "-all"});
    }
    const char* Name() const override { return programs_.Name; }
    fs::path Program() const override { return CopyFromProject(programs_.Program); }
    std::string Title() const override { return "Padwright"; }
    // Wine's desktop process learns of every new CLIPBOARD owner and asks
    // what it offers; a program pastes what Wine knows by then.
    bool WatchesClipboard() const override { return true; }
    TRenamedCopy Renamed() const override { return {"KEYS.V2.EXE", "Keys"}; }
    TTestProgram WithoutEditBoxes() const override
    {
        return {CopyFromProject(programs_.WithoutBoxes), "Padwrightwithoutboxes"};
    }

    TLaunch Launch(const fs::path& program, const std::string& display,
                   const std::vector<std::string>& arguments) const override
    {
        TLaunch launch{WithArguments({InProject(PADWRIGHT_WINE_RUN), prefix_, program.string()}, arguments),
                       On(display), {}, -1};
        // A Windows program cannot ignore SIGXFSZ itself, as the Linux one
        // does: Wine's process starts with it ignored, so that a file-size
        // limit fails a write, as Windows knows a failure.
        launch.IgnoresFileSizeSignal = true;
        return launch;
    }

    // Wine's file manager and Explorer pass a Windows path; Wine shows the
    // root of the Linux file system as drive Z:.
    std::string PathArgument(const fs::path& path) const override
    {
        std::string windows = "Z:" + fs::absolute(path).string();
        std::replace(windows.begin(), windows.end(), '/', '\\');
        return windows;
    }

    // Wine's folder picker opens with the focus in its name box.
    void ChooseInChooser(TDesktop& desktop, const fs::path& folder) const override
    {
        desktop.Type(PathArgument(folder));
        desktop.Press("Return");
    }

    void Prepare(const std::string& display) override
    {
        if (display == display_)
            return;
        Finish();
        // The prefix's server serves one display at a time (its desktop
        // process stays on the display it started on), so the tests of
        // every process that uses it take turns.
        std::string lockName = prefix_ + ".desktop-lock";
        fs::create_directories(fs::path(prefix_).parent_path());  // a fresh guest's has none
        lock_ = open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lock_ < 0 || flock(lock_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + lockName);
        EndServer();
        if (pixelsPerInch_ != 96)
            SetLogPixels(display);
        // Sets the prefix up on first use (tools/wine-run does) and starts
        // its server and desktop process on this display.
        TRunResult warmUp = RunToEnd(Reader(display), 600s);
        if (warmUp.ExitCode != 0)
            throw std::runtime_error("the message box reader failed under Wine: exit code " +
                                     std::to_string(warmUp.ExitCode));
        // Wine ends the desktop process and services with the prefix's last
        // program, and starts them again with the next: a program that stays
        // keeps one desktop for all the cases on the display.
        keeper_ = std::make_unique<TChildProcess>(
            TLaunch{{InProject(PADWRIGHT_WINE_RUN), prefix_, InProject(PADWRIGHT_WIN64_DESKTOP_KEEPER)},
                    On(display), {}, -1});
        display_ = display;
    }

    void Finish() override
    {
        if (lock_ < 0)
            return;
        EndServer();
        keeper_.reset();
        close(lock_);
        lock_ = -1;
        display_.clear();
    }

    std::vector<TMessageBox> ReadErrorBoxes(TDesktop&, const std::string& display) override
    {
        TRunResult read = RunToEnd(Reader(display), Patience());
        if (read.ExitCode != 0)
            throw std::runtime_error("the message box reader failed: exit code " +
                                     std::to_string(read.ExitCode) + ", output \"" + read.Output +
                                     "\"");
        return Parsed(read.Output, "the message box reader's output");
    }

private:
    TLaunch Reader(const std::string& display) const
    {
        if (!fs::exists(InProject(PADWRIGHT_WIN64_BOX_READER)))
            throw std::runtime_error("no message box reader at " + InProject(PADWRIGHT_WIN64_BOX_READER) +
                                     ": build the win64 preset first");
        return {{InProject(PADWRIGHT_WINE_RUN), prefix_, InProject(PADWRIGHT_WIN64_BOX_READER)}, On(display), {}, -1};
    }

    std::map<std::string, std::string> On(const std::string& display) const
    {
        std::map<std::string, std::string> environment = environment_;
        environment["DISPLAY"] = display;
        return environment;
    }

    // As Windows' display settings do; every program started after reads it.
    void SetLogPixels(const std::string& display) const
    {
        TRunResult set = RunToEnd({{InProject(PADWRIGHT_WINE_RUN), prefix_, "reg", "add",
                                    "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                                    "REG_DWORD", "/d", std::to_string(pixelsPerInch_), "/f"},
                                   On(display), {}, -1},
                                  600s);
        if (set.ExitCode != 0)
            throw std::runtime_error("cannot set the prefix's LogPixels: exit code " +
                                     std::to_string(set.ExitCode));
    }

    // Ends every Wine process of the prefix, and waits until they have gone.
    void EndServer() const
    {
        for (const char* option : {"-k", "-w"})
            RunToEnd({{"/usr/lib/wine/wineserver", option}, {{"WINEPREFIX", prefix_}}, {}, -1}, 60s);
    }

    const TWindowsPrograms& programs_;
    std::string prefix_;
    int pixelsPerInch_;
    std::map<std::string, std::string> environment_;
    int lock_ = -1;
    std::string display_;
    std::unique_ptr<TChildProcess> keeper_;
};

}  // namespace

TBuild& LinuxBuild()
{
    static TLinuxBuild build;
    return build;
}

TBuild& LinuxBuildWithoutIconv()
{
    // The sanitized program wants its runtime first; the shim only takes
    // iconv_open, which the runtime does not use.
    static TLinuxBuild build({{"ASAN_OPTIONS", "verify_asan_link_order=0"}}, "linux", PADWRIGHT_NO_ICONV);
    return build;
}

TBuild& LinuxBuildAtScale2()
{
    static TLinuxBuild build({{"GDK_SCALE", "2"}}, "linuxScale2");
    return build;
}

TBuild& LinuxBuildWith(const std::string& name, const std::map<std::string, std::string>& environment)
{
    static std::map<std::string, std::unique_ptr<TLinuxBuild>> builds;
    auto& build = builds[name];
    if (!build)
        build = std::make_unique<TLinuxBuild>(environment, name);
    return *build;
}

// The tests' prefixes are named after PADWRIGHT_TEST_WINE_PREFIX where it
// is set: the groups of Windows cases that CTest runs side by side each have
// their own, as a prefix's server serves one display at a time.
namespace {
std::string WinePrefix(const std::string& suffix = "")
{
    const char* base = std::getenv("PADWRIGHT_TEST_WINE_PREFIX");
    return (base && *base ? std::string(base) : InProject(PADWRIGHT_WINE_PREFIX)) + suffix;
}
}  // namespace

TBuild& WindowsBuild()
{
    static TWindowsBuild build(WinePrefix());
    return build;
}

TBuild& WindowsBuildAt144Dpi()
{
    static TWindowsBuild build(WinePrefix("-144dpi"), 144);
    return build;
}

TBuild& WindowsBuildInJapanese()
{
    // The locale is generated into the build tree (LOCPATH), not installed.
    static TWindowsBuild build(WinePrefix("-ja"), 96,
                             {{"LANG", "ja_JP.UTF-8"}, {"LOCPATH", InProject(PADWRIGHT_TEST_LOCALES)}});
    return build;
}
