// What only the native Linux dialog does: it turns the characters X gives
// it into Windows-1252 bytes, and it scales with the screen's pixels per
// inch.
#include "dialog_case.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LinuxDialog : public ::testing::Test {
public:
    static void SetUpTestSuite() { session_ = std::make_unique<TSession>(96); }
    static void TearDownTestSuite() { session_.reset(); }

protected:
    static std::unique_ptr<TSession> session_;
};
std::unique_ptr<TSession> LinuxDialog::session_;

TEST_F(LinuxDialog, KeysAreWindows1252CharactersAndOthersAreRefused)
{
    ASSERT_TRUE(session_) << "no X server";
    // Keys for them before the program starts: a program may miss a change
    // of the keyboard while it runs.
    session_->Desktop.Provide("é€Ω");
    TDialogCase dialog(LinuxBuild(), *session_, {});
    ASSERT_FALSE(HasFatalFailure());
    dialog.Type("é");                   // the Start box, selected at start
    dialog.Press("Tab");
    dialog.Press("Tab");
    dialog.Type("€");                   // the A box
    dialog.Press("Tab");
    dialog.Type("Ω");                   // the B box keeps its X
    dialog.Press("Tab");
    dialog.Paste("Ω");                  // the Z box keeps its Z
    dialog.Click(&TForm1::Button1);
    dialog.ExpectPatched("\xE9" "FLIKF" "\x80" "XZCV");
    dialog.Finish();
}

class LinuxDialogAt144Dpi : public ::testing::Test {
public:
    static void SetUpTestSuite() { session_ = std::make_unique<TSession>(144, 1600, 1200); }
    static void TearDownTestSuite() { session_.reset(); }

protected:
    static std::unique_ptr<TSession> session_;
};
std::unique_ptr<TSession> LinuxDialogAt144Dpi::session_;

TEST_F(LinuxDialogAt144Dpi, GrowsWithTheFontAndKeepsItsLayout)
{
    ASSERT_TRUE(session_) << "no X server";
    TDialogCase dialog(LinuxBuild(), *session_, {});
    ASSERT_FALSE(HasFatalFailure());
    // The font grows by 144 / 96, and the layout by the height of its "0"
    // against 13: both sides by one factor, clearly above 1.
    TScreenRect area = dialog.Area();
    double wide = static_cast<double>(area.Width) / Form1Settings.ClientWidth;
    double high = static_cast<double>(area.Height) / Form1Settings.ClientHeight;
    EXPECT_GT(wide, 1.25) << area.Width << " x " << area.Height;
    EXPECT_NEAR(wide, high, 0.01) << area.Width << " x " << area.Height;
    // Clicks where the scaled layout puts the last box and the button.
    dialog.Click(&TForm1::Edit10);
    dialog.Press("BackSpace");
    dialog.Type("Q");
    dialog.Click(&TForm1::Button1);
    dialog.ExpectPatched("SFLIKFAXZCQ");
    dialog.Finish();
}

}  // namespace
