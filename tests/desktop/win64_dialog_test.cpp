// What only the Windows dialog shows here: at 144 pixels per inch (the Wine
// prefix's LogPixels, as Windows at 150 %) the form scales itself as it is
// created, and the controls are where it draws them. Windows gives a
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

}  // namespace
