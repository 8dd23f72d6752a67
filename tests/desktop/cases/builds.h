// The builds of the program that the dialog tests drive, and what differs
// between them: how to start one, its title, how to read its error boxes.
#pragma once

#include "session/child_process.h"
#include "readers/message_box.h"
#include "session/x_desktop.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A test program built from the program's own sources.
struct TTestProgram {
    fs::path Program;
    std::string Title;
};

struct TRenamedCopy {
    const char* FileName;
    const char* Title;  // the error box's caption when started as FileName
};

class TBuild {
public:
    virtual ~TBuild() = default;
    virtual const char* Name() const = 0;
    // The program file as built; empty when the build is left out on purpose.
    virtual fs::path Program() const = 0;
    virtual std::string Title() const = 0;  // of Program()
    virtual TRenamedCopy Renamed() const = 0;
    // The program with edit boxes that cannot be made (tests/startup).
    virtual TTestProgram WithoutEditBoxes() const = 0;
    // Whether a program of the build's platform reads the CLIPBOARD as soon
    // as it changes, so that a paste must wait until it has.
    virtual bool WatchesClipboard() const { return false; }
    // How long to wait for the program to show a window or to react.
    virtual TSeconds Patience() const { return 60s; }

    // Ready to start programs on `display` (the first call on a display).
    virtual void Prepare(const std::string& display) { (void)display; }
    // Ends whatever Prepare started.
    virtual void Finish() {}
    virtual TLaunch Launch(const fs::path& program, const std::string& display,
                           const std::vector<std::string>& arguments = {}) const = 0;
    // `path` as the build's programs are given one: the file manager's form.
    virtual std::string PathArgument(const fs::path& path) const { return path.string(); }
    // Chooses `folder` in the program's folder chooser, which has the
    // keyboard focus, as a user does who types its path: Enter chooses it.
    virtual void ChooseInChooser(TDesktop& desktop, const fs::path& folder) const = 0;
    // The texts of the error boxes on screen, while one of them has the
    // keyboard focus.
    virtual std::vector<TMessageBox> ReadErrorBoxes(TDesktop& desktop,
                                                    const std::string& display) = 0;
};

TBuild& LinuxBuild();
// The same where no character set conversion of the system's can be set up.
TBuild& LinuxBuildWithoutIconv();
// The same drawn by GTK at twice the size (GDK_SCALE=2), as on a desktop at
// 200 %: every length in device pixels doubles.
TBuild& LinuxBuildAtScale2();
// The same with more of its environment (GTK's scale, its decorations),
// named `name` in the tests' names; one build for each name.
TBuild& LinuxBuildWith(const std::string& name, const std::map<std::string, std::string>& environment);
// The Windows build (win64; with PADWRIGHT_TEST_WINDOWS_BUILD=win32 the
// i686 one, which only a kernel that runs 32-bit code can run).
TBuild& WindowsBuild();
// The same in a prefix of its own whose LogPixels is 144, as Windows at 150 %.
TBuild& WindowsBuildAt144Dpi();
// The same in a prefix of its own under a Japanese locale: code page 932,
// whose characters take one byte or two.
TBuild& WindowsBuildInJapanese();
