// What only the Windows dialog shows here: at 144 pixels per inch (the Wine
// prefix's LogPixels, as Windows at 150 %) the form scales itself as it is
// created, and the controls are where it draws them; under a Japanese
// locale a key is one byte of code page 932. Windows gives a
// program the real pixels per inch when its manifest declares it DPI aware,
// which tools/check-resources checks; Wine gives them to every program.
// And the order of its child windows, by which Windows names each box.
#include "dialog_case.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class Win64DialogAt144Dpi : public ::testing::Test {
protected:
    void TearDown() override { Win64BuildAt144Dpi().Finish(); }
};

TEST_F(Win64DialogAt144Dpi, GrowsByHalfAndKeepsItsLayout)
{
    TSession session({144, 1600, 1200, "", ""});
    TDialogCase dialog(Win64BuildAt144Dpi(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    // The font grows by 144 / 96, and the layout by the height of its "0"
    // against 13: about 1.5.
    ExpectDrawnAtScale(dialog, 1.5, 0.1);
    dialog.Finish();
}

// One child window of the dialog, as the reader prints it.
struct TChild {
    std::string Class, Text, Name;  // Name: what a screen reader announces
};

std::vector<TChild> ChildrenInZOrder(const std::string& display)
{
    TRunResult read = RunToEnd(Win64Build().Launch(PADWRIGHT_WIN64_CHILD_READER, display),
                               Win64Build().Patience());
    EXPECT_EQ(read.ExitCode, 0) << "the child window reader failed";
    std::vector<TChild> children;
    std::istringstream lines(read.Output);
    for (std::string line; std::getline(lines, line);) {
        TChild child;
        std::istringstream fields(line);
        std::getline(fields, child.Class, '\t');
        std::getline(fields, child.Text, '\t');
        std::getline(fields, child.Name);
        children.push_back(child);
    }
    return children;
}

// The child of `kind` showing `text`; its index, or -1 unless exactly one.
int OnlyChild(const std::vector<TChild>& children, const char* kind, const std::string& text)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (children[i].Class == kind && children[i].Text == text) {
            if (found >= 0)
                return -1;
            found = i;
        }
    return found;
}

class Win64Dialog : public ::testing::Test {
protected:
    void TearDown() override { Win64Build().Finish(); }
};

// Windows names a box after the static text it meets first walking back
// through the siblings in z-order: each box must come right after the label
// of its own input, and Wine's accessibility layer, which walks as Windows
// does, names it so. At start a box shows its input's default key.
TEST_F(Win64Dialog, EachBoxComesRightAfterTheLabelOfItsInputAndIsNamedSo)
{
    TSession session;
    TDialogCase dialog(Win64Build(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<TChild> children = ChildrenInZOrder(session.Server.Display());
    ASSERT_EQ(children.size(), Form1Controls.size());
    for (const TPadButtonInfo& input : PadButtons) {
        SCOPED_TRACE(input.DisplayName);
        int label = OnlyChild(children, "Static", input.DisplayName);
        int box = OnlyChild(children, "Edit", std::string(1, static_cast<char>(input.DefaultKey)));
        ASSERT_GE(label, 0) << "not one label named so";
        ASSERT_GE(box, 0) << "not one box with the default key";
        EXPECT_EQ(box, label + 1) << "the box is not right after its label";
        EXPECT_EQ(children[box].Name, input.DisplayName);
    }
    int button = OnlyChild(children, "Button", "Patch");
    ASSERT_GE(button, 0);
    EXPECT_EQ(children[button].Name, "Patch");
    dialog.Finish();
}

class Win64DialogInJapanese : public ::testing::Test {
protected:
    void TearDown() override { Win64BuildInJapanese().Finish(); }
};

// Code page 932 spells "ｱ" in one byte and "é" in none (best fit would make
// it "e"): the box refuses the "é" and keeps its key.
TEST_F(Win64DialogInJapanese, KeysAreOneByteOfCodePage932AndOthersAreRefused)
{
    TSession session;
    TDialogCase dialog(Win64BuildInJapanese(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    dialog.Paste("é");                  // the Start box keeps its S
    dialog.Press("Tab");
    dialog.Press("Tab");
    dialog.Paste("ｱ");                  // the A box
    dialog.Press("Tab");
    dialog.Type("q");                   // the B box
    dialog.Click(&TForm1::Button1);
    dialog.ExpectPatched("SFLIKF" "\xB1" "qZCV");
    dialog.Finish();
}

}  // namespace
