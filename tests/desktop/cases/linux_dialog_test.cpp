// What only the native Linux dialog does. Each test has an X session of its
// own.
// - It turns the characters X gives it into Windows-1252 bytes.
// - It scales with the desktop's pixels per inch (Xft.dpi, else the X
//   server's), as GTK programs do.
// - It asks the window manager for a Windows dialog's frame where GTK draws
//   none itself.
// - Its error box copies itself on every keyboard layout, and the copy
//   outlives the program.
// - Its windows carry the class of its desktop entry.
#include "session/clipboard_manager.h"
#include "session/clipboard_owner.h"
#include "cases/dialog_case.h"

#include "support/fixed_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Also where the system's conversions (iconv) cannot be set up: the
// program's own table needs none, and no box that shows a key gives 0.
class LinuxDialogKeys : public ::testing::TestWithParam<TBuild*> {};

TEST_P(LinuxDialogKeys, AreWindows1252CharactersAndOthersAreRefused)
{
    TSession session;
    // Keys for them before the program starts: a program may miss a change
    // of the keyboard while it runs.
    session.Desktop.Provide("é€Ω");
    TDialogCase dialog(*GetParam(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    dialog.Type("é");                   // the Start box, selected at start
    dialog.Press("Tab");
    dialog.Press("Tab");
    dialog.Type("€");                   // the A box
    dialog.Press("Tab");
    // A refused key leaves its box's key selected: the next one replaces
    // it, which shows that the refused one reached the box.
    dialog.Type("Ω");                   // the B box keeps its X
    dialog.Type("w");                   // and takes w
    dialog.Press("Tab");
    dialog.Paste("Ω");                  // the Z box fetches it and keeps its Z
    dialog.Type("q");                   // and takes q
    dialog.Click("Button1");
    dialog.ExpectPatched("\xE9" "FLIKF" "\x80" "wqCV");
    dialog.Finish();
}

INSTANTIATE_TEST_SUITE_P(Systems, LinuxDialogKeys,
                         ::testing::Values(&LinuxBuild(), &LinuxBuildWithoutIconv()),
                         [](const ::testing::TestParamInfo<TBuild*>& info) {
                             return info.param == &LinuxBuild() ? "WithIconv" : "WithoutIconv";
                         });

// The error box of a missing target, while it is on screen.
TWindow ErrorBoxOnScreen(TSession& session)
{
    std::vector<TWindow> boxes;
    WaitUntil(
        [&] {
            boxes = session.Desktop.WindowsTitled(LinuxBuild().Title());
            return !boxes.empty();
        },
        LinuxBuild().Patience());
    return boxes.size() == 1 ? boxes.front() : NoWindow;
}

TBuild& LinuxBuildAt200Percent()
{
    return LinuxBuildWith("linux200Percent", {{"GDK_SCALE", "2"}, {"GDK_DPI_SCALE", "0.5"}});
}

// The error box as laid out: margin, icon, margin, button, margin.
const int ErrorBoxLayoutHeight = 12 + 32 + 12 + 23 + 12;

struct TScaleCase {
    const char* Name;
    TDisplaySettings Display;
    TBuild* Build;
    double Scale;  // the dialog's size against its layout in device pixels, about
};

void PrintTo(const TScaleCase& each, std::ostream* out) { *out << each.Name; }

// The font grows by the pixels per inch over 96, and the layout by the
// height of its "0" against 13; the stand-in face makes it a little more.
// GTK's own scale (GDK_SCALE, or the desktop's Gdk/WindowScalingFactor)
// comes on top of that, in device pixels.
const TScaleCase ScaleCases[] = {
    {"Server96", {96, 1024, 768, "", ""}, &LinuxBuild(), 1.0},
    {"Server144", {144, 1600, 1200, "", ""}, &LinuxBuild(), 1.5},
    {"Desktop144OnServer96", {96, 1600, 1200, "Xft.dpi: 144", ""}, &LinuxBuild(), 1.5},
    {"Desktop192OnServer96", {96, 1600, 1200, "Xft.dpi: 192", ""}, &LinuxBuild(), 2.0},
    {"GdkScale2OnServer96", {96, 1600, 1200, "", ""}, &LinuxBuildAtScale2(), 2.0},
    {"DesktopWindowScaling2OnServer96", {96, 1600, 1200, "", "Gdk/WindowScalingFactor 2"}, &LinuxBuild(), 2.0},
    // X11's way to 200 %: other toolkits read Xft.dpi, GTK doubles its
    // pixels and halves its fonts back.
    {"Xft192GdkScale2DpiScaleHalfOnServer96", {96, 1600, 1200, "Xft.dpi: 192", ""}, &LinuxBuildAt200Percent(), 2.0},
    {"DpiScale150OnServer96", {96, 1600, 1200, "", ""},
     &LinuxBuildWith("linuxDpiScale150", {{"GDK_DPI_SCALE", "1.5"}}), 1.5},
    // A server that gets its screen's size wrong is not believed: one far
    // beyond GTK's own limit of 1024, and one within it.
    {"Server10000", {10000, 1024, 768, "", "", false}, &LinuxBuild(), 1.0},
    {"Server960", {960, 1024, 768, "", "", false}, &LinuxBuild(), 1.0},
};

class LinuxDialogScale : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(LinuxDialogScale, DialogAndErrorBoxGrowAlikeAndKeepTheirLayout)
{
    const TScaleCase& scale = GetParam();
    TSession session(scale.Display);
    double wide = 0;
    {
        TDialogCase dialog(*scale.Build, session, {});
        ASSERT_FALSE(HasFatalFailure());
        wide = ExpectDrawnAtScale(dialog, scale.Scale, scale.Scale * 0.12);
        dialog.Finish();
    }
    TDialogCase dialog(*scale.Build, session, {false, false});
    ASSERT_FALSE(HasFatalFailure());
    dialog.Click("Button1");
    TWindow box = ErrorBoxOnScreen(session);
    ASSERT_NE(box, NoWindow) << "on screen: " << session.Desktop.Titles();
    TScreenRect area = session.Desktop.Area(box);
    EXPECT_NEAR(static_cast<double>(area.Height) / ErrorBoxLayoutHeight, wide, 0.05)
        << "error box " << area.Width << " x " << area.Height;
    dialog.ExpectErrorBox(NoFileText);
    dialog.Finish();
}

INSTANTIATE_TEST_SUITE_P(Displays, LinuxDialogScale, ::testing::ValuesIn(ScaleCases),
                         [](const ::testing::TestParamInfo<TScaleCase>& info) {
                             return std::string(info.param.Name);
                         });

struct TDrawnSizes {
    TScreenRect Dialog, ErrorBox;
};

// The dialog's and its error box's areas in device pixels.
TDrawnSizes DrawnSizes(TBuild& build, const TDisplaySettings& display)
{
    TSession session(display);
    TDialogCase dialog(build, session, {false, false});
    if (::testing::Test::HasFatalFailure())
        return {};
    TDrawnSizes sizes{dialog.Area(), {}};
    dialog.Click("Button1");
    TWindow box = ErrorBoxOnScreen(session);
    EXPECT_NE(box, NoWindow) << "on screen: " << session.Desktop.Titles();
    if (box != NoWindow)
        sizes.ErrorBox = session.Desktop.Area(box);
    dialog.ExpectErrorBox(NoFileText);
    dialog.Finish();
    return sizes;
}

void ExpectTwice(const TScreenRect& big, const TScreenRect& small, const char* what)
{
    // GTK doubles every pixel of the 96-dpi layout: what rounding leaves
    // is a pixel of that layout, two of the screen.
    EXPECT_NEAR(big.Width, 2 * small.Width, 2) << what << " " << big.Width << " against " << small.Width;
    EXPECT_NEAR(big.Height, 2 * small.Height, 2) << what << " " << big.Height << " against " << small.Height;
}

// As every other GTK program under the recipe: twice its size at 96 dpi.
TEST(LinuxDialog, X11RecipeFor200PercentDrawsTwiceThe96DpiSize)
{
    const TDrawnSizes at96 = DrawnSizes(LinuxBuild(), {96, 1024, 768, "", ""});
    ASSERT_FALSE(HasFailure());
    const TDrawnSizes at200 = DrawnSizes(LinuxBuildAt200Percent(), {96, 1600, 1200, "Xft.dpi: 192", ""});
    ASSERT_FALSE(HasFailure());
    ExpectTwice(at200.Dialog, at96.Dialog, "dialog");
    ExpectTwice(at200.ErrorBox, at96.ErrorBox, "error box");
}

// The Motif hints' bits (flags, functions, decorations), as window managers
// read them.
const long HintsFunctions = 1, HintsDecorations = 2;
const long FunctionMove = 4, FunctionClose = 32;
const long DecorationBorder = 2, DecorationTitle = 8, DecorationMenu = 16;

// What the window asks of the window manager: move and close, a title bar
// with its menu and a border, a fixed size. Then what openbox offers: move
// and close, no resize, no maximize. Openbox keeps minimize whatever a
// window asks (it leaves no window without one), so that is not judged.
void ExpectDialogFrame(TDesktop& desktop, TWindow window)
{
    std::vector<long> motif = desktop.Longs(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
    EXPECT_EQ(motif[0], HintsFunctions | HintsDecorations);
    EXPECT_EQ(motif[1], FunctionMove | FunctionClose);
    EXPECT_EQ(motif[2], DecorationBorder | DecorationTitle | DecorationMenu);
    TScreenRect area = desktop.Area(window);
    EXPECT_EQ(desktop.SizeRange(window),
              (TSizeRange{area.Width, area.Height, area.Width, area.Height}));

    std::vector<std::string> offered = desktop.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
    auto offers = [&](const std::string& action) {
        return std::find(offered.begin(), offered.end(), "_NET_WM_ACTION_" + action) != offered.end();
    };
    for (const char* action : {"MOVE", "CLOSE"})
        EXPECT_TRUE(offers(action)) << action;
    for (const char* action : {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})
        EXPECT_FALSE(offers(action)) << action;
}

// Where GTK draws a window's frame itself, a header bar of its own or its
// client-side decorations: the window asks the manager for no decorations
// (GTK's own request stands), and the manager draws no title bar of its own.
void ExpectOwnFrame(TDesktop& desktop, TWindow window)
{
    std::vector<long> motif = desktop.Longs(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
    EXPECT_EQ(motif[0] & HintsDecorations, HintsDecorations) << "decorations not asked for";
    EXPECT_EQ(motif[2], 0) << "decorations asked of the manager";
    TFrameExtents frame = desktop.Frame(window);
    EXPECT_EQ(frame.Top, 0) << "a title bar of the manager's";
}

// The dialog's frame, and the error box's as `expectBoxFrame` wants it, on
// a display with `settings`.
void ExpectFrames(const TDisplaySettings& settings, void (*expectBoxFrame)(TDesktop&, TWindow))
{
    TSession session(settings);
    TDialogCase dialog(LinuxBuild(), session, {false, false});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::vector<TWindow> shown = session.Desktop.WindowsTitled(DialogCaption);
    ASSERT_EQ(shown.size(), 1u);
    session.Desktop.SyncWithManager(LinuxBuild().Patience());
    {
        SCOPED_TRACE("the dialog");
        ExpectDialogFrame(session.Desktop, shown.front());
    }
    dialog.Click("Button1");
    TWindow box = ErrorBoxOnScreen(session);
    ASSERT_NE(box, NoWindow) << "on screen: " << session.Desktop.Titles();
    session.Desktop.SyncWithManager(LinuxBuild().Patience());
    {
        SCOPED_TRACE("the error box");
        expectBoxFrame(session.Desktop, box);
    }
    dialog.ExpectErrorBox(NoFileText);
    dialog.Finish();
}

TEST(LinuxDialog, DialogAndErrorBoxAskForMoveAndCloseOnly)
{
    ExpectFrames({}, ExpectDialogFrame);
}

// GNOME's settings daemon asks for header bars on dialogs: the error box,
// GTK's own dialog, gets one; the form's window is no dialog of GTK's, and
// its frame stays. (GTK_CSD=1 would give the form's window GTK's frame too,
// but GTK takes it only where a compositing manager runs, as openbox is not.)
TEST(LinuxDialog, ErrorBoxWithAHeaderBarHasOneTitle)
{
    ExpectFrames({96, 1024, 768, "", "Gtk/DialogsUseHeader 1"}, ExpectOwnFrame);
}

// What the error box of a missing target copies, as a Windows message box
// copies itself.
const char MissingTargetCopy[] = "---------------------------\r\n"
                                 "padwright\r\n"
                                 "---------------------------\r\n"
                                 "Cannot open file ultra.exe.\r\n"
                                 "---------------------------\r\n"
                                 "OK   \r\n"
                                 "---------------------------\r\n";

// With the desktop's clipboard manager running, the copy is there after
// the program has gone, as a copy from any GTK program is.
TEST(LinuxDialog, ErrorBoxCopyOutlivesTheProgram)
{
    TSession session;
    TClipboardManager manager(session.Server.Display());
    {
        TDialogCase dialog(LinuxBuild(), session, {false, false});
        ASSERT_FALSE(HasFatalFailure());
        dialog.Click("Button1");
        dialog.ExpectErrorBox(NoFileText);  // copies it with Ctrl+C
        ASSERT_FALSE(HasFatalFailure());
        dialog.ClickCloseBox();
        dialog.ExpectClosed();
        dialog.Finish();
    }
    EXPECT_EQ(manager.SaveRequests(), 1) << "the program never asked the manager to keep its copy";
    std::optional<std::string> copy = session.Desktop.ReadClipboard(LinuxBuild().Patience());
    ASSERT_TRUE(copy) << "nothing on the CLIPBOARD after the program ended";
    EXPECT_EQ(*copy, MissingTargetCopy);
}

// A failure at start: its box shows outside GTK's main loop, and the
// program ends after it.
TEST(LinuxDialog, ErrorBoxCopyAtStartOutlivesTheProgram)
{
    TSession session;
    TClipboardManager manager(session.Server.Display());
    TScratchDir folder;
    TLaunch launch = LinuxBuild().Launch(LinuxBuild().Program(), session.Server.Display(), {"/no/such/folder"});
    launch.WorkingDirectory = folder.Path();
    TChildProcess program(launch);
    ExpectOneErrorBox(LinuxBuild(), session, "padwright", "Cannot open folder /no/such/folder.");
    ASSERT_FALSE(HasFatalFailure());
    std::optional<int> exitCode = program.WaitForExit(LinuxBuild().Patience());
    ASSERT_TRUE(exitCode) << "the program still runs after its error box";
    EXPECT_EQ(*exitCode, 2);
    EXPECT_EQ(manager.SaveRequests(), 1) << "the program never asked the manager to keep its copy";
    std::optional<std::string> copy = session.Desktop.ReadClipboard(LinuxBuild().Patience());
    ASSERT_TRUE(copy) << "nothing on the CLIPBOARD after the program ended";
    EXPECT_EQ(*copy, "---------------------------\r\n"
                     "padwright\r\n"
                     "---------------------------\r\n"
                     "Cannot open folder /no/such/folder.\r\n"
                     "---------------------------\r\n"
                     "OK   \r\n"
                     "---------------------------\r\n");
}

// Ctrl+C as a Russian user presses it: Control with the key that types
// "с" there, where a US keyboard has C, and no layout of the keyboard
// types a Latin c.
TEST(LinuxDialog, ErrorBoxCopiesOnARussianKeyboard)
{
    TSession session;
    TRunResult layout =
        RunToEnd({{"/usr/bin/setxkbmap", "ru"}, {{"DISPLAY", session.Server.Display()}}, {}, -1}, 30s);
    ASSERT_EQ(layout.ExitCode, 0) << "setxkbmap ru failed";
    // A desktop made now knows the new keys.
    TDesktop russian(session.Server.Display());
    ASSERT_TRUE(russian.HasKey("Cyrillic_es")) << "the keyboard is not Russian";
    ASSERT_FALSE(russian.HasKey("c")) << "the keyboard still types a Latin c";
    TDialogCase dialog(LinuxBuild(), session, {false, false});
    ASSERT_FALSE(HasFatalFailure());
    dialog.Click("Button1");
    TWindow box = ErrorBoxOnScreen(session);
    ASSERT_NE(box, NoWindow) << "on screen: " << session.Desktop.Titles();
    ASSERT_TRUE(WaitUntil([&] { return session.Desktop.Focused(box); }, LinuxBuild().Patience()));
    // Ours until the box takes it.
    TClipboardOwner mark(session.Server.Display(), "(not copied)");
    russian.Press("ctrl+Cyrillic_es");
    EXPECT_TRUE(WaitUntil(
        [&] {
            TWindow owner = russian.ClipboardOwner();
            return owner != NoWindow && owner != mark.Owner();
        },
        LinuxBuild().Patience()))
        << "Ctrl+C put nothing on the CLIPBOARD";
    std::optional<std::string> copy = russian.ReadClipboard(LinuxBuild().Patience());
    EXPECT_EQ(copy.value_or("(nothing)"), MissingTargetCopy);
    russian.Press("Return");
    EXPECT_TRUE(WaitUntil([&] { return session.Desktop.WindowsTitled(LinuxBuild().Title()).empty(); },
                          LinuxBuild().Patience()))
        << "Enter did not dismiss the error box";
    dialog.ExpectOpen();
    dialog.Finish();
}

// The class that the desktop entry (padwright.desktop) names, in UTF-8,
// whatever the program file is called: GDK gives its second half a capital.
TEST(LinuxDialog, WindowClassIsTheDesktopEntrysUnderAnyFileName)
{
    TSession session;
    TStart start;
    start.Copy = TProgramCopy{"Pädwright", "Pädwright"};
    TDialogCase dialog(LinuxBuild(), session, start);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<TWindow> shown = session.Desktop.WindowsTitled(DialogCaption);
    ASSERT_EQ(shown.size(), 1u);
    TRunResult read = RunToEnd({{"/usr/bin/xprop", "-id", std::to_string(shown.front()), "WM_CLASS"},
                                {{"DISPLAY", session.Server.Display()}},
                                {},
                                -1},
                               30s);
    ASSERT_EQ(read.ExitCode, 0);
    EXPECT_EQ(read.Output, "WM_CLASS(STRING) = \"padwright\", \"Padwright\"\n");
    dialog.Finish();
}

}  // namespace
