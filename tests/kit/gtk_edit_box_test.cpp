// An edit box of the GTK forms with a character without a Windows-1252
// byte: set as another program sets it (AT-SPI's SetTextContents, which
// sets the entry's text), the box keeps its key; and should one get in past
// the box all the same, its text is refused with the box's name, not read
// as no key.
#include "native.h"

#include "kit/errors.h"
#include "kit/forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const TFormSettings Settings = {
    "Boxes", 200, 120, bsDialog, poScreenCenter, clBtnFace,
    "MS Sans Serif", -11, clWindowText, 96, 13,
};

// Until the box has dealt with what it was given.
void Settle()
{
    while (gtk_events_pending())
        gtk_main_iteration();
}

class EditBox : public ::testing::Test {
protected:
    // The box as the program's loop leaves it after its start.
    void SetUp() override { Settle(); }

    GtkEntry* Box() const { return GTK_ENTRY(edit_.Native().Widget); }

    TForm form_{Settings};
    TLabel label_{form_, {8, 8, 50, 13}, "Left C"};
    TEdit edit_{form_, {8, 30, 60, 21}, "F", 1, 1, &label_};
};

TEST_F(EditBox, SetBeyondTheCodePageKeepsItsKey)
{
    gtk_entry_set_text(Box(), "\u0436");  // ж
    Settle();
    EXPECT_STREQ(gtk_entry_get_text(Box()), "F");
    EXPECT_EQ(edit_.Text(), "F");
}

// Past the box's own guard, straight to the buffer that holds its text.
TEST_F(EditBox, TextWithoutAByteIsRefusedWithTheBoxsName)
{
    gtk_entry_buffer_set_text(gtk_entry_get_buffer(Box()), "\u0436", -1);
    Settle();
    ASSERT_STREQ(gtk_entry_get_text(Box()), "\u0436");
    try {
        const std::string text = edit_.Text();
        ADD_FAILURE() << "read as \"" << text << "\"";
    } catch (const EConvertError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot read the key in box Left C");
    }
}

}  // namespace
