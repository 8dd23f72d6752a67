/*
 * Runs one start of a build's program on a private display: prepares a scratch folder and fixture,
 * launches the program, gets past any folder chooser to the focused dialog, then acts and checks.
 * One count ties the steps together: `writes_` rises with every write that a case makes or
 * expects, and the watch on the fixture must agree with it. Fatal gtest checks leave just the
 * function they stand in, so callers look at HasFatalFailure() before they go on. A case ends
 * through Stop(), reached from Finish() or the destructor, which does its work once.
 */
#include "cases/dialog_case.h"

#include "session/clipboard_owner.h"
#include "session/program_end.h"
#include "cases/project_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// When the program is not closed by the case itself.
const TSeconds ClosingTimeout = 10s;

}  // namespace

const char ChooserTitle[] = "Choose the UltraHLE folder, which holds ultra.exe";

TDialogCase::TDialogCase(TBuild& build, TSession& session, TStart start)
    : build_(build),
      session_(session),
      title_(build.Title()),
      reports_(std::make_unique<TProgramReports>())
{
    // Kept out of the constructor's body because gtest's ASSERT macros return from their function,
    // which a constructor does not allow. After a failed one the object still exists and its
    // destructor runs, so Stop() and Finish() have to cope with a null `program_` and `watch_`.
    Begin(std::move(start));
}

void TDialogCase::Begin(TStart start)
{
    fs::path program = build_.Program();
    ASSERT_TRUE(fs::is_regular_file(program))
        << "no " << build_.Name() << " program at \"" << program.string() << "\": build it first";
    // `Renamed` wins over a `Copy` given in the same start.
    if (start.Renamed)
        start.Copy = TProgramCopy{build_.Renamed().FileName, build_.Renamed().Title};
    if (start.Copy) {
        fs::path copy = folder_.Path() / fs::u8path(start.Copy->FileName);
        if (std::size_t length = start.Copy->PathLength) {
            // Folders take what the rest leaves of the length: one, or more
            // where a name would pass the file system's 255 bytes (the
            // scratch folder's own name varies in length).
            std::size_t left = length - build_.PathArgument(copy).size();
            // The shortest folder that can be added is a separator and one letter, hence the 2.
            // This also stops a `left` that wrapped below zero, before the loop uses it.
            ASSERT_GE(length, build_.PathArgument(copy).size() + 2)
                << "the scratch folder's path is too long already";
            fs::path folder = folder_.Path();
            // Each part counts its separator, so 256 stands for a name of 255 letters. With 500
            // characters left, the names get 255 and 243 letters: 256 + 244 = 500. With 257 left,
            // a full part would leave 1, so the first part shrinks to 255 and the second takes 2,
            // a name of one letter.
            while (left > 0) {
                std::size_t part = std::min<std::size_t>(left, 256);
                if (left - part == 1)  // a separator alone is no folder
                    --part;
                folder /= std::string(part - 1, 'd');
                left -= part;
            }
            fs::create_directories(folder);
            copy = folder / copy.filename();
            ASSERT_EQ(build_.PathArgument(copy).size(), length);
        }
        fs::copy_file(program, copy);
        // For every user, whatever mode the build gave the program: a
        // start through another user runs the copy.
        fs::permissions(copy, fs::perms(0755));
        program = copy;
        // Error boxes are compared with this title, so it has to follow the program that really
        // runs.
        title_ = start.Copy->Title;
    }
    // A start through another user: that user enters the folder, whatever
    // our umask.
    if (!start.Through.empty())
        fs::permissions(folder_.Path(), fs::perms(0755));
    target_ = folder_.Path() / TargetName;
    targetSize_ = start.TargetSize;
    if (start.Argument == TArgument::UnicodeFolder) {
        fs::create_directory(folder_.Path() / u8"Ω émulateur");
        target_ = folder_.Path() / u8"Ω émulateur" / TargetName;
    }
    if (start.Argument == TArgument::LongFolder) {
        fs::path deep = folder_.Path();
        // Six folders of 50 letters, "aaa..." to "fff...", each with its separator, add 6 * 51 =
        // 306 characters, which passes 260 whatever the scratch folder's own path is.
        for (int i = 0; i < 6; ++i)
            deep /= std::string(50, static_cast<char>('a' + i));
        fs::create_directories(deep);
        target_ = deep / TargetName;
    }
    // Replaces the name alone, so it has to come after the folder is settled. The watch below then
    // takes the upper-case name too.
    if (start.Argument == TArgument::File || start.UpperCaseName)
        target_.replace_filename("ULTRA.EXE");
    // The choice counts only without an argument: a start that names a folder or file ignores
    // `Choice`.
    bool chosen = start.Argument == TArgument::None && start.Choice == TChoice::TypeFolder;
    if (start.Argument != TArgument::None || chosen)
        startFolder_ = std::make_unique<TScratchDir>();
    // Without an argument, the chooser is due when the program starts in the empty folder or when
    // its folder lacks the fixture. A plain start with the fixture in place expects none.
    chooser_ = start.Argument == TArgument::None && (chosen || !start.WithTarget);
    choice_ = start.Choice;
    // Set up before the fixture is written, since CreateTarget() counts its own write and the
    // watch has to see it. The target's folder exists by now.
    watch_ = std::make_unique<TTargetWatch>(target_.parent_path(), target_.filename());
    if (start.WithTarget)
        CreateTarget();
    build_.Prepare(session_.Server.Display());
    Start(program, start);
}

TDialogCase::~TDialogCase()
{
    // An exception that left a destructor would end the whole test run, so it becomes a failure of
    // this case.
    try {
        Stop();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    // The pasted text stays on offer until the program has been stopped.
    pasted_.reset();
}

void TDialogCase::Start(const fs::path& program, const TStart& start)
{
    TArgument argument = start.Argument;
    std::vector<std::string> arguments;
    if (argument == TArgument::Folder || argument == TArgument::UnicodeFolder ||
        argument == TArgument::LongFolder)
        arguments.push_back(build_.PathArgument(target_.parent_path()));
    if (argument == TArgument::File)
        arguments.push_back(build_.PathArgument(target_));
    TLaunch launch = build_.Launch(program, session_.Server.Display(), arguments);
    launch.Command.insert(launch.Command.begin(), start.Through.begin(), start.Through.end());
    launch.WorkingDirectory = startFolder_ ? startFolder_->Path() : folder_.Path();
    launch.FileSizeLimit = start.FileSizeLimit;
    if (start.Fault) {
        launch.Environment["LD_PRELOAD"] = PreloadFromProject(PADWRIGHT_FILE_FAULTS);
        launch.Environment["PADWRIGHT_FAULT"] = start.Fault;
        // The sanitized program wants its runtime first; the faults take
        // nothing of it.
        launch.Environment["ASAN_OPTIONS"] = "verify_asan_link_order=0";
    }
    reports_->Direct(launch);
    program_ = std::make_unique<TChildProcess>(launch);
    TDesktop& desktop = session_.Desktop;
    // A fatal failure in AnswerChooser() returns from that function alone, so it is looked for
    // here.
    if (chooser_) {
        AnswerChooser(choice_);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    std::vector<TWindow> shown;
    // A program that ends early stops the wait at once. Its end is then checked before the missing
    // window, so that the message gives the exit code and not just a timeout.
    bool appeared = WaitUntil(
        [&] {
            shown = desktop.WindowsTitled(DialogCaption);
            return !shown.empty() || !program_->Running();
        },
        build_.Patience());
    ASSERT_TRUE(program_->Running())
        << build_.Name() << " program ended at start, exit code " << *program_->WaitForExit(0s);
    ASSERT_TRUE(appeared) << "no window titled \"" << DialogCaption
                          << "\"; on screen: " << desktop.Titles();
    ASSERT_EQ(shown.size(), 1u) << desktop.Titles();
    // The window manager's list may still hold the chooser for a moment
    // after the program took it down.
    EXPECT_TRUE(WaitUntil([&] { return desktop.WindowsTitled(ChooserTitle).empty(); },
                          build_.Patience()))
        << "the folder chooser stays";
    // From here on Stop() closes the dialog as a user would; while this is NoWindow it kills a
    // running program.
    window_ = shown.front();
    // Keys go to the window with the focus, so those pressed earlier could miss the dialog.
    ASSERT_TRUE(WaitUntil([&] { return desktop.Focused(window_); }, build_.Patience()))
        << "the dialog never had the keyboard focus";
}

void TDialogCase::AnswerChooser(TChoice choice)
{
    TDesktop& desktop = session_.Desktop;
    std::vector<TWindow> choosers;
    ASSERT_TRUE(WaitUntil(
        [&] {
            choosers = desktop.WindowsTitled(ChooserTitle);
            return !choosers.empty() || !program_->Running();
        },
        build_.Patience()))
        << "no folder chooser; on screen: " << desktop.Titles();
    ASSERT_TRUE(program_->Running()) << "the program ended at its folder chooser";
    ASSERT_EQ(choosers.size(), 1u) << desktop.Titles();
    ASSERT_TRUE(WaitUntil([&] { return desktop.Focused(choosers.front()); }, build_.Patience()))
        << "the folder chooser never had the keyboard focus";
    // The dialog may not show until the chooser is answered, so this has to be checked before the
    // answer.
    EXPECT_TRUE(desktop.WindowsTitled(DialogCaption).empty()) << "the dialog came first";
    if (choice == TChoice::Cancel)
        desktop.Press("Escape");
    else
        build_.ChooseInChooser(desktop, target_.parent_path());
}

void TDialogCase::Paste(const std::string& text)
{
    // The old owner goes before the new one is made, so the two never hold the CLIPBOARD side by
    // side.
    pasted_.reset();
    pasted_ = std::make_unique<TClipboardOwner>(session_.Server.Display(), text);
    // Only a build that watches the clipboard asks about it before Ctrl+V; for another, this wait
    // would run out.
    if (build_.WatchesClipboard()) {
        ASSERT_TRUE(WaitUntil([&] { return pasted_->Answered() > 0; }, build_.Patience()))
            << "nobody asked what the CLIPBOARD holds";
    }
    // Until the program has taken the text: a later paste replaces it. A
    // box fetches it even when it refuses it, so a paste that fetched
    // nothing never arrived, and a row that expects nothing of it would
    // pass for the wrong reason.
    ASSERT_TRUE(PasteInto(session_.Desktop, *pasted_, build_.Patience()))
        << "the focused box never fetched the pasted text";
}

void TDialogCase::Click(const std::string& control)
{
    // The layout's centre is scaled by the window's width over ClientWidth, for both directions.
    // At scale 2, a control with Left 10 and Width 21 is clicked at (10 + 10.5) * 2 = 41 from the
    // window's left edge; dividing by 2.0 keeps the half until after the scaling.
    const TRectFact at = ControlRect(control);
    TScreenRect area = Area();
    double scale = static_cast<double>(area.Width) / ClientWidth;
    session_.Desktop.Click(area.Left + static_cast<int>(std::lround((at.Left + at.Width / 2.0) * scale)),
                           area.Top + static_cast<int>(std::lround((at.Top + at.Height / 2.0) * scale)));
}

void ClickCloseBoxOf(TDesktop& desktop, TWindow window)
{
    // The close box ends the title bar, at its right.
    TFrameExtents frame = desktop.Frame(window);
    ASSERT_GT(frame.Top, 0) << "the window has no title bar";
    TScreenRect area = desktop.Area(window);
    // Takes the close box for a square as high as the title bar and aims at its middle. With a
    // title bar of 20, a right border of 4 and a window at (100, 50) that is 300 wide, the click
    // lands at x = 100 + 300 + 4 - 10 = 394, y = 50 - 10 = 40.
    desktop.Click(area.Left + area.Width + frame.Right - frame.Top / 2, area.Top - frame.Top / 2);
}

void TDialogCase::ClickCloseBox() { ClickCloseBoxOf(session_.Desktop, window_); }

void TDialogCase::CreateTarget()
{
    WriteFixture(target_, targetSize_);
    // The watch sees this write like the program's own. A fixture, a patch, a second fixture and a
    // second patch bring the count to 4.
    ++writes_;
}

void TDialogCase::ExpectPatched(const std::string& sites, TSeconds within)
{
    ++writes_;
    // The wait is over once the count is reached; the comparison after it catches a write too
    // many.
    ASSERT_TRUE(watch_->WaitForWrites(writes_, within > 0s ? within : build_.Patience()))
        << "no patch of ultra.exe; on screen: " << session_.Desktop.Titles();
    EXPECT_EQ(watch_->Writes(), writes_) << "ultra.exe written more often than patched";
    std::string contents = ReadAll(target_);
    EXPECT_EQ(SiteBytes(contents), sites);
    EXPECT_TRUE(OnlySitesDiffer(contents, targetSize_)) << "bytes outside the sites changed";
}

// A failed patch still counts as a write, because the program opened the file for writing and
// closed it. After an error box the count may already be there, and the wait then ends at once.
void TDialogCase::ExpectUnchanged()
{
    ++writes_;
    ASSERT_TRUE(watch_->WaitForWrites(writes_, build_.Patience()))
        << "ultra.exe was not opened for writing; on screen: " << session_.Desktop.Titles();
    EXPECT_EQ(watch_->Writes(), writes_) << "ultra.exe written more often than patched";
    EXPECT_TRUE(ReadAll(target_) == FixtureBytes(targetSize_)) << "ultra.exe changed";
}

namespace {

const char* DismissalName(TDismissal by)
{
    switch (by) {
    case TDismissal::Enter: return "Enter";
    case TDismissal::Escape: return "Escape";
    case TDismissal::Space: return "Space";
    case TDismissal::CloseBox: return "its close box";
    }
    return "?";
}

void Dismiss(TDesktop& desktop, TWindow box, TDismissal by)
{
    switch (by) {
    case TDismissal::Enter: return desktop.Press("Return");
    case TDismissal::Escape: return desktop.Press("Escape");
    case TDismissal::Space: return desktop.Press("space");
    case TDismissal::CloseBox: return ClickCloseBoxOf(desktop, box);
    }
}

}  // namespace

void ExpectOneErrorBox(TBuild& build, TSession& session, const std::string& title,
                       const std::string& text, TDismissal by)
{
    TDesktop& desktop = session.Desktop;
    std::vector<TWindow> boxes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            boxes = desktop.WindowsTitled(title);
            return !boxes.empty();
        },
        build.Patience()))
        << "no error box titled \"" << title << "\"; on screen: " << desktop.Titles();
    ASSERT_EQ(boxes.size(), 1u) << "on screen: " << desktop.Titles();
    ASSERT_TRUE(WaitUntil([&] { return desktop.Focused(boxes.front()); }, build.Patience()))
        << "the error box never had the keyboard focus";
    // The windows above were found by their title; this asks the build for the program's message
    // boxes without naming one, so a box with another caption would show up in the count.
    std::vector<TMessageBox> shown = build.ReadErrorBoxes(desktop, session.Server.Display());
    ASSERT_EQ(shown.size(), 1u) << "message boxes of the program";
    EXPECT_EQ(shown.front().Caption, title);
    EXPECT_EQ(shown.front().Text, text);
    EXPECT_EQ(shown.front().Buttons, "OK   ");
    Dismiss(desktop, boxes.front(), by);
    // Clicking the close box can fail fatally inside Dismiss(), which returns here all the same.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(WaitUntil([&] { return desktop.WindowsTitled(title).empty(); }, build.Patience()))
        << DismissalName(by) << " did not dismiss the error box";
}

void TDialogCase::ExpectErrorBox(const std::string& text, TDismissal by)
{
    ExpectOneErrorBox(build_, session_, title_, text, by);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ExpectOpen();
}

void TDialogCase::ExpectOpen()
{
    EXPECT_TRUE(program_->Running()) << "the program ended";
    EXPECT_TRUE(session_.Desktop.Exists(window_)) << "the dialog went";
}

void TDialogCase::ExpectClosed(TSeconds endsWithin)
{
    // Set before the checks, so that Stop() does not judge the same end again, even if one of them
    // fails.
    ended_ = true;
    auto gone = [&] { return !session_.Desktop.Exists(window_); };
    // With a bound, the window's going has the build's patience to itself and the bound starts
    // after it. Otherwise a single wait covers the program's whole end.
    if (endsWithin > 0s) {
        EXPECT_TRUE(WaitUntil(gone, build_.Patience())) << "the dialog stays on screen";
        ExpectEnded(*program_, *reports_, 0, "its dialog's close", endsWithin);
    } else {
        ExpectEnded(*program_, *reports_, 0, "its dialog's close", build_.Patience());
    }
    EXPECT_TRUE(WaitUntil(gone, build_.Patience())) << "the dialog stays on screen after its program ended";
    EXPECT_EQ(watch_->Writes(), writes_) << "ultra.exe was written";
    // A count of 0 means that no fixture was written and no patch expected. Else the file must
    // equal a fresh fixture, so this check fits a case whose last write was CreateTarget() or a
    // failed patch, not one that ends on a successful patch.
    if (writes_ == 0)
        EXPECT_FALSE(fs::exists(target_)) << "ultra.exe appeared";
    else
        EXPECT_TRUE(ReadAll(target_) == FixtureBytes(targetSize_)) << "ultra.exe changed";
}

void TDialogCase::Stop()
{
    if (finished_ || !program_)
        return;
    // Set before the work, so that an exception from Finish() does not make the destructor try it
    // all again.
    finished_ = true;
    if (!ended_ && window_ == NoWindow && program_->Running()) {
        // Nothing for a user to close: the case failed before its dialog showed.
        ADD_FAILURE() << "the program was killed: its dialog never showed";
        program_->KillGroup();
    } else if (!ended_) {
        // As the user ends it, by the close box (the window manager's close).
        if (program_->Running())
            session_.Desktop.RequestClose(window_);
        // Also reached when the program has already ended by itself, so an unexpected exit is
        // still judged by its code and reports.
        ExpectEnded(*program_, *reports_, 0, "the close of its dialog by the window manager",
                    ClosingTimeout);
    }
    ended_ = true;
    // The next case must not find this one's window.
    WaitUntil([&] { return !session_.Desktop.Exists(window_); }, ClosingTimeout);
    // The manager's list can lag behind the window, and a later case looks for windows by the same
    // titles.
    session_.Desktop.SyncWithManager(ClosingTimeout);
}

void TDialogCase::Finish()
{
    // The program has to be over before the writes are compared, or one made while closing would
    // be missed. The destructor alone calls just Stop(), without the checks below.
    Stop();
    if (watch_) {
        EXPECT_EQ(watch_->Writes(), writes_) << "ultra.exe was written more often than patched";
    }
    if (startFolder_) {
        EXPECT_TRUE(fs::is_empty(startFolder_->Path())) << "a file appeared where the program started";
    }
}

double ExpectDrawnAtScale(TDialogCase& dialog, double scale, double tolerance)
{
    TScreenRect area = dialog.Area();
    double wide = static_cast<double>(area.Width) / ClientWidth;
    double high = static_cast<double>(area.Height) / ClientHeight;
    EXPECT_NEAR(wide, scale, tolerance) << area.Width << " x " << area.Height;
    EXPECT_NEAR(wide, high, 0.01) << area.Width << " x " << area.Height;
    // The box is emptied first because a full one refuses another character. Q then replaces the
    // default V at the last site, and the other ten keep their defaults, so the dialog must come
    // here with its boxes unchanged and its fixture in place.
    dialog.Click("Edit10");
    dialog.Press("BackSpace");
    dialog.Type("Q");
    dialog.Click("Button1");
    dialog.ExpectPatched("SFLIKFAXZCQ");
    return wide;
}
