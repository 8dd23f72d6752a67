/*
 * Fixes, with worked values, the kit's rules for turning a program path into a title, ending an
 * error text and sizing a form. The functions are called directly, with no window or screen. Fonts
 * scale by pixels per inch, but lengths by the ratio of measured to designed text height.
 */
#include "kit/rules.h"

#include "support/fixed_facts.h"

#include <gtest/gtest.h>

namespace {

// The folder goes before the dot is looked for: cut first, C:\My.Games\Pad.Wright.exe would give
// "My", not "Pad". The first letter keeps its case, so padwright.exe stays lower case.
TEST(TitleFromPath, DropsFolderCutsAtFirstDotLowersAllButFirst)
{
    struct {
        const char* path;
        char separator;
        const char* title;
    } cases[] = {
        {"C:\\Games\\UltraHLE\\Padwright.exe", '\\', "Padwright"},
        {"C:\\Games\\PADWRIGHT.EXE", '\\', "Padwright"},
        {"C:\\Games\\padwright.exe", '\\', "padwright"},
        {"C:\\My.Games\\Pad.Wright.exe", '\\', "Pad"},  // the folder's dot does not count
        {"C:\\X\\NoExtension", '\\', "Noextension"},
        {"Padwright.exe", '\\', "Padwright"},
        {"C:\\X\\.hidden", '\\', ""},
        {"/home/me/bin/padwright", '/', "padwright"},
        {"/opt/Pad.d/PADWRIGHT", '/', "Padwright"},
        {"/a/b\\C.exe", '/', "b\\c"},  // only the platform's separator splits
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromPath(c.path, c.separator), c.title) << c.path;
}

// The last character is compared with '.' (0x2E) as an unsigned byte; as a signed one, 0xE9 would
// be -23 and get no stop.
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt)
{
    struct {
        const char* message;
        const char* text;
    } cases[] = {
        {NoFileMessage, NoFileText},
        {"Already ends.", "Already ends."},
        {"", ""},
        {"Question?", "Question?."},  // '?' sorts after '.'
        {"Dash-", "Dash-"},           // '-' (0x2D) does not
        {"Slash/", "Slash/."},        // '/' (0x2F) does
        {"Space ", "Space "},
        {"Accent \xE9", "Accent \xE9."},  // a high byte counts as above
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

TEST(Scaling, FontHeightFollowsPixelsPerInch)
{
    EXPECT_EQ(ScreenFontHeight(-11, 96, 96), -11);
    EXPECT_EQ(ScreenFontHeight(-11, 120, 96), -14);  // -13.75
    EXPECT_EQ(ScreenFontHeight(-11, 144, 96), -17);  // -16.5, away from zero
    EXPECT_EQ(ScreenFontHeight(-11, 192, 96), -22);
}

TEST(Scaling, LengthsFollowMeasuredTextHeight)
{
    TScaling same(13, 13);
    EXPECT_EQ(same.Scale(323), 323);

    TScaling larger(20, 13);  // 144 pixels per inch
    EXPECT_EQ(larger.Scale(323), 497);  // 496.92
    EXPECT_EQ(larger.Scale(245), 377);  // 376.92
    // Each number is rounded on its own, so the right edge is 12 + 75 = 87, though 57 * 20 / 13 =
    // 87.69 would round to 88.
    TBounds edit = larger.Scale(TBounds{8, 40, 49, 21});
    EXPECT_EQ(edit.Left, 12);    // 12.31
    EXPECT_EQ(edit.Top, 62);     // 61.54
    EXPECT_EQ(edit.Width, 75);   // 75.38
    EXPECT_EQ(edit.Height, 32);  // 32.31

    TScaling odd(15, 13);  // a stand-in font that measures 15 at 96 pixels per inch
    EXPECT_EQ(odd.Scale(13), 15);
    EXPECT_EQ(odd.Scale(0), 0);
}

TEST(Scaling, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDivRounded(3, 1, 2), 2);
    EXPECT_EQ(MulDivRounded(-3, 1, 2), -2);
    // 10 / 4 = 2.5; dividing before multiplying would lose the half.
    EXPECT_EQ(MulDivRounded(5, 2, 4), 3);
    // The direction follows the quotient's sign, not the product's, which is positive here.
    EXPECT_EQ(MulDivRounded(7, 3, -2), -11);  // -10.5
}

TEST(EditBoxHeight, IsCharactersPlusBorder) { EXPECT_EQ(EditBoxHeight(13), 21); }

}  // namespace
