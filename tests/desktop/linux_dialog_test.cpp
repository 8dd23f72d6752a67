// What only the native Linux dialog does: it turns the characters X gives
// it into Windows-1252 bytes, it scales with the desktop's pixels per inch
// (Xft.dpi, else the X server's), and it asks the window manager for the
// frame of a Windows dialog. Each test has an X session of its own.
#include "dialog_case.h"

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
    dialog.ExpectErrorBox("Cannot open file ultra.exe.");
    dialog.Finish();
}

INSTANTIATE_TEST_SUITE_P(Displays, LinuxDialogScale, ::testing::ValuesIn(ScaleCases),
                         [](const ::testing::TestParamInfo<TScaleCase>& info) {
                             return std::string(info.param.Name);
                         });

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

TEST(LinuxDialog, DialogAndErrorBoxAskForMoveAndCloseOnly)
{
    TSession session;
    TDialogCase dialog(LinuxBuild(), session, {false, false});
    ASSERT_FALSE(HasFatalFailure());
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
        ExpectDialogFrame(session.Desktop, box);
    }
    dialog.ExpectErrorBox("Cannot open file ultra.exe.");
    dialog.Finish();
}

}  // namespace
