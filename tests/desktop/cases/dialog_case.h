// One start of a build's dialog, as a user would meet it: in a scratch
// folder that holds (or lacks) a fixture "ultra.exe", on a display of the
// tests' own. Offers the user's actions and the checks of what the program
// did, all read from the screen and from the fixture's bytes.
#pragma once

#include "cases/builds.h"
#include "session/session_bus.h"
#include "session/target_watch.h"
#include "session/x_desktop.h"
#include "session/x_server.h"

#include "support/target_file.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TClipboardOwner;
class TProgramReports;

// An X server with its window manager and its session bus, and our
// connection to it.
struct TSession {
    explicit TSession(const TDisplaySettings& settings = {})
        : Server(settings), Bus(Server.Display()), Desktop(Server.Display())
    {
    }
    TXServer Server;
    TSessionBus Bus;
    TDesktop Desktop;
};

// What a start names on its command line.
enum class TArgument {
    None,           // nothing: started in the target's folder
    Folder,         // the target's folder, started from an empty folder
    UnicodeFolder,  // the same, the folder named beyond any one ANSI code page
    LongFolder,     // the same, its path longer than MAX_PATH (260)
    File,           // the target itself, named "ULTRA.EXE", started from an empty folder
};

// What the user does in the folder chooser, which a start without an
// argument in a folder without "ultra.exe" shows first.
enum class TChoice {
    Cancel,      // its Cancel (Escape): the dialog works in the start folder
    TypeFolder,  // types the target's folder and presses Enter
};

// A copy of the build's program that a start runs instead, named
// `FileName`, in the scratch folder or, with `PathLength`, in a folder in it
// named so that the copy's path as the build names it (PathArgument) has
// that many characters; `Title` is the application title it must have.
struct TProgramCopy {
    std::string FileName;
    std::string Title;  // UTF-8
    std::size_t PathLength = 0;
};

// Size of the fixture "ultra.exe", unless a start says otherwise.
const std::size_t FixtureSize = 200000;

struct TStart {
    bool WithTarget = true;  // "ultra.exe" in the folder at start
    bool Renamed = false;    // started from the build's renamed copy
    TArgument Argument = TArgument::None;
    // Started in an empty folder without argument: what the chooser is told.
    // TypeFolder starts elsewhere than the target's folder.
    TChoice Choice = TChoice::Cancel;
    bool UpperCaseName = false;  // the target named "ULTRA.EXE"
    std::uint64_t FileSizeLimit = 0;  // of the program's process (ulimit -f), in bytes; 0: none
    std::size_t TargetSize = FixtureSize;  // of the fixture "ultra.exe"
    // The failure of the disk under "ultra.exe" (tests/desktop/fixtures/file_faults.c);
    // null: none.
    const char* Fault = nullptr;
    // Started from this copy of the program; Renamed is build.Renamed()'s.
    std::optional<TProgramCopy> Copy = std::nullopt;
    // Words before the program's command, which run it: setpriv, to start
    // it as another user. Empty: started as the tests are.
    std::vector<std::string> Through{};
};

// The folder chooser's title.
extern const char ChooserTitle[];

// How the user ends an error box.
enum class TDismissal {
    Enter,     // Return, on its OK button
    Escape,
    Space,     // on its OK button
    CloseBox,  // its title bar's
};

// Exactly one error box of the build's program, captioned `title`, showing
// `text` and one OK button; `by` dismisses it.
void ExpectOneErrorBox(TBuild& build, TSession& session, const std::string& title,
                       const std::string& text, TDismissal by = TDismissal::Enter);

// A click on the close box of `window`'s title bar.
void ClickCloseBoxOf(TDesktop& desktop, TWindow window);

class TDialogCase;

// The dialog is drawn at `scale` times its layout (give or take
// `tolerance`), both sides by one factor, and clicks where the scaled layout
// puts the last box and the button patch the fixture. Returns the factor.
double ExpectDrawnAtScale(TDialogCase& dialog, double scale, double tolerance);

class TDialogCase {
public:
    // Starts the program; check ::testing::Test::HasFatalFailure() after.
    TDialogCase(TBuild& build, TSession& session, TStart start);
    // Ends the program as Finish() does if it still runs, with the same
    // checks of its end.
    ~TDialogCase();
    TDialogCase(const TDialogCase&) = delete;
    TDialogCase& operator=(const TDialogCase&) = delete;

    void Press(const std::string& chord) { session_.Desktop.Press(chord); }
    void Type(const std::string& text) { session_.Desktop.Type(text); }
    // Puts `text` on the CLIPBOARD and presses Ctrl+V; fails unless the
    // program fetches it.
    void Paste(const std::string& text);
    // A click at the centre of a box ("Edit2") or the button ("Button1"),
    // where the layout puts it on the window as it is now (scaled by its
    // actual width).
    void Click(const std::string& control);
    void ClickCloseBox();
    void CreateTarget();  // writes the fixture (again)

    // The next patch happens (within `within`, else the build's patience),
    // and leaves the fixture with these bytes at its sites and its own
    // bytes everywhere else.
    void ExpectPatched(const std::string& sites, TSeconds within = 0s);
    // The next patch fails: the program opens the fixture for writing and
    // closes it with every byte and its length as they were written.
    void ExpectUnchanged();
    // Exactly one error box, captioned with the program's title, showing
    // `text` and one OK button; `by` dismisses it, the dialog stays.
    void ExpectErrorBox(const std::string& text, TDismissal by = TDismissal::Enter);
    // The dialog is on screen and its program runs.
    void ExpectOpen();
    // The program ended with exit code 0 and no sanitizer's report, its
    // window went, and the fixture is as it was written (or, where none
    // was, still missing). With `endsWithin`, the window's going is awaited
    // first, and the program must have ended that soon after it: a bound
    // on a hang, which a user meets as a process left behind.
    void ExpectClosed(TSeconds endsWithin = 0s);
    // Ends the dialog as a user would, by its close box (if it still runs),
    // and checks that the program ended with exit code 0 and no sanitizer's
    // report, and that it made no patch beyond the expected ones, and no
    // file where it started.
    void Finish();

    TScreenRect Area() { return session_.Desktop.Area(window_); }
    const fs::path& Target() const { return target_; }

private:
    void Begin(TStart start);
    void Start(const fs::path& program, const TStart& start);
    // Waits for the folder chooser and answers it.
    void AnswerChooser(TChoice choice);
    void Stop();

    TBuild& build_;
    TSession& session_;
    std::string title_;  // the application title of the started program
    TScratchDir folder_;
    std::unique_ptr<TScratchDir> startFolder_;  // where it starts, when not in folder_
    fs::path target_;  // the fixture's file
    std::size_t targetSize_ = FixtureSize;
    std::unique_ptr<TTargetWatch> watch_;
    std::unique_ptr<TProgramReports> reports_;  // of the program's failures, if any
    std::unique_ptr<TChildProcess> program_;
    std::unique_ptr<TClipboardOwner> pasted_;
    TWindow window_ = NoWindow;
    int writes_ = 0;  // expected: ours and the patches
    bool finished_ = false;
    bool ended_ = false;  // its end checked
    bool chooser_ = false;  // expected at start
    TChoice choice_ = TChoice::Cancel;
};
