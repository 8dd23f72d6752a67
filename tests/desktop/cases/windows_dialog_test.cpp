// What only the Windows dialog shows here: at 144 pixels per inch (the Wine
// prefix's LogPixels, as Windows at 150 %) the form scales itself as it is
// created, and the controls are where it draws them; under a Japanese
// locale a key is one byte of code page 932. Windows gives a
// program the real pixels per inch when its manifest declares it DPI aware,
// which tools/check-resources checks; Wine gives them to every program.
// And the order of its child windows, by which Windows names each box.
#include "cases/dialog_case.h"
#include "cases/project_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

class WindowsDialogAt144Dpi : public ::testing::Test {
protected:
    void TearDown() override { WindowsBuildAt144Dpi().Finish(); }
};

TEST_F(WindowsDialogAt144Dpi, GrowsByHalfAndKeepsItsLayout)
{
    TSession session({144, 1600, 1200, "", ""});
    TDialogCase dialog(WindowsBuildAt144Dpi(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    // The font grows by 144 / 96, and the layout by the height of its "0"
    // against 13: about 1.5.
    ExpectDrawnAtScale(dialog, 1.5, 0.1);
    dialog.Finish();
}

// One child window of the dialog, as the reader prints it.
struct TChild {
    std::string Class, Text, Name;  // Name: what a screen reader announces
    int Left = 0, Top = 0, Width = 0, Height = 0;  // in the dialog's client area
};

std::vector<TChild> ChildrenInZOrder(const std::string& display)
{
    TRunResult read = RunToEnd(WindowsBuild().Launch(InProject(PADWRIGHT_WIN64_CHILD_READER), display),
                               WindowsBuild().Patience());
    EXPECT_EQ(read.ExitCode, 0) << "the child window reader failed";
    std::vector<TChild> children;
    std::istringstream lines(read.Output);
    for (std::string line; std::getline(lines, line);) {
        TChild child;
        std::istringstream fields(line);
        std::getline(fields, child.Class, '\t');
        std::getline(fields, child.Text, '\t');
        std::getline(fields, child.Name, '\t');
        fields >> child.Left >> child.Top >> child.Width >> child.Height;
        children.push_back(child);
    }
    return children;
}

// The child of `kind` whose top left corner is where the layout's `left`,
// `top` come at `scale`, give or take a pixel of rounding; its index, or -1
// unless exactly one.
int ChildAt(const std::vector<TChild>& children, const char* kind, int left, int top, double scale)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (children[i].Class == kind && std::abs(children[i].Left - left * scale) <= 1.5 &&
            std::abs(children[i].Top - top * scale) <= 1.5) {
            if (found >= 0)
                return -1;
            found = i;
        }
    return found;
}

class WindowsDialog : public ::testing::Test {
protected:
    void TearDown() override { WindowsBuild().Finish(); }
};

// Windows names a box after the static text it meets first walking back
// through the siblings in z-order: each box must come right after the label
// that stands over it, and Wine's accessibility layer, which walks as
// Windows does, names it so. Boxes and labels are found where they stand on
// the running dialog; at start a box shows its input's default key.
TEST_F(WindowsDialog, EachBoxComesRightAfterTheLabelOverItAndIsNamedSo)
{
    TSession session;
    TDialogCase dialog(WindowsBuild(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    const double scale = static_cast<double>(dialog.Area().Width) / ClientWidth;
    std::vector<TChild> children = ChildrenInZOrder(session.Server.Display());
    ASSERT_EQ(children.size(), 25u) << "14 labels, 10 boxes and the button";
    for (const TBoxFact& fact : BoxFacts) {
        SCOPED_TRACE(fact.Name);
        int label = ChildAt(children, "Static", fact.LabelLeft, fact.LabelTop, scale);
        int box = ChildAt(children, "Edit", fact.Box.Left, fact.Box.Top, scale);
        ASSERT_GE(label, 0) << "not one label where the box's label stands";
        ASSERT_GE(box, 0) << "not one box where it stands";
        EXPECT_EQ(children[label].Text, fact.Label);
        EXPECT_EQ(children[box].Text, std::string(1, fact.DefaultKey));
        EXPECT_NEAR(children[box].Width, BoxWidth * scale, 1.5);
        EXPECT_EQ(box, label + 1) << "the box is not right after its label";
        EXPECT_EQ(children[box].Name, fact.Label);
    }
    int button = ChildAt(children, "Button", PatchButton.Left, PatchButton.Top, scale);
    ASSERT_GE(button, 0);
    EXPECT_EQ(children[button].Text, PatchCaption);
    EXPECT_EQ(children[button].Name, PatchCaption);
    EXPECT_NEAR(children[button].Width, PatchButton.Width * scale, 1.5);
    EXPECT_NEAR(children[button].Height, PatchButton.Height * scale, 1.5);
    dialog.Finish();
}

// Another program sets three boxes (as AutoHotkey's ControlSetText does,
// by WM_SETTEXT, past the box's typing) and clicks Patch by BM_CLICK: a
// character without a byte of the code page and a second character are
// refused as typed ones are, an empty text is taken. Each box then shows
// what its sites hold, and nothing was written that no box shows.
TEST_F(WindowsDialog, BoxesSetByAnotherProgramHoldOnlyWhatTheyPatch)
{
    TSession session;
    TDialogCase dialog(WindowsBuild(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    struct TSetBox {
        const char* Label;
        const char* Sent;
        const char* Shown;
        std::vector<std::size_t> Offsets;
    };
    const TSetBox boxes[] = {
        {"Start", "\u0436", "S", {160088}},  // ж
        {"Left C", "QQ", "F", {160113, 160241}},
        {"A", "", "", {160257}},
    };
    std::vector<std::string> arguments;
    for (const TSetBox& box : boxes)
        arguments.push_back(std::string(box.Label) + "=" + box.Sent);
    TRunResult set = RunToEnd(
        WindowsBuild().Launch(InProject(PADWRIGHT_WIN64_BOX_SETTER), session.Server.Display(), arguments),
        WindowsBuild().Patience());
    ASSERT_EQ(set.ExitCode, 0) << "the boxes or the button were not found";
    dialog.ExpectPatched(std::string("SFLIKF\0XZCV", 11));
    std::string contents = ReadAll(dialog.Target());
    const double scale = static_cast<double>(dialog.Area().Width) / ClientWidth;
    std::vector<TChild> children = ChildrenInZOrder(session.Server.Display());
    for (const TSetBox& box : boxes) {
        SCOPED_TRACE(box.Label);
        auto fact = std::find_if(BoxFacts.begin(), BoxFacts.end(),
                                 [&](const TBoxFact& f) { return f.Label == std::string(box.Label); });
        ASSERT_NE(fact, BoxFacts.end());
        int shown = ChildAt(children, "Edit", fact->Box.Left, fact->Box.Top, scale);
        ASSERT_GE(shown, 0) << "not one box where the input's box stands";
        EXPECT_EQ(children[shown].Text, box.Shown);
        for (std::size_t offset : box.Offsets)
            EXPECT_EQ(contents.at(offset), *box.Shown) << "at " << offset;
    }
    dialog.Finish();
}

class WindowsDialogInJapanese : public ::testing::Test {
protected:
    void TearDown() override { WindowsBuildInJapanese().Finish(); }
};

// Code page 932 spells "ｱ" in one byte and "é" in none (best fit would make
// it "e"): the box refuses the "é" and keeps its key.
TEST_F(WindowsDialogInJapanese, KeysAreOneByteOfCodePage932AndOthersAreRefused)
{
    TSession session;
    TDialogCase dialog(WindowsBuildInJapanese(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    // A refused paste leaves the box's key selected: the next key
    // replaces it, which a box that took "e" for it would refuse.
    dialog.Paste("é");                  // the Start box fetches it and keeps its S
    dialog.Type("w");                   // and takes w
    dialog.Press("Tab");
    dialog.Press("Tab");
    dialog.Paste("ｱ");                  // the A box
    dialog.Press("Tab");
    dialog.Type("q");                   // the B box
    dialog.Click("Button1");
    dialog.ExpectPatched("wFLIKF" "\xB1" "qZCV");
    dialog.Finish();
}

}  // namespace
