// What only the Windows dialog shows here: at 144 pixels per inch (the Wine
// prefix's LogPixels, as Windows at 150 %) the form scales itself as it is
// created, and the controls are where it draws them; under a Japanese
// locale a key is one byte of code page 932. Windows gives a
// program the real pixels per inch when its manifest declares it DPI aware,
// which tools/check-resources checks; Wine gives them to every program.
#include "dialog_case.h"

#include <gtest/gtest.h>

namespace {

class Win64DialogAt144Dpi : public ::testing::Test {
protected:
    void TearDown() override { Win64BuildAt144Dpi().Finish(); }
};

TEST_F(Win64DialogAt144Dpi, GrowsByHalfAndKeepsItsLayout)
{
    TSession session({144, 1600, 1200, ""});
    TDialogCase dialog(Win64BuildAt144Dpi(), session, {});
    ASSERT_FALSE(HasFatalFailure());
    // The font grows by 144 / 96, and the layout by the height of its "0"
    // against 13: about 1.5.
    ExpectDrawnAtScale(dialog, 1.5, 0.1);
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
