// A form moved to a monitor of another scale (WM_DPICHANGED, as Windows
// sends it to a per-monitor aware program): its font, its controls and its
// window take the new scale, by the rule they were created by.
#include "native.h"

#include "kit/forms.h"
#include "kit/rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Rectangles compared and printed where the test's checks look for them:
// beside RECT, in the global namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static void PrintTo(const RECT& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
}

namespace {

const TFormSettings Settings = {
    "Rescaled", 200, 120, bsDialog, poScreenCenter, clBtnFace,
    "MS Sans Serif", -11, clWindowText, 96, 13,
};

const TBounds LabelAt = {8, 8, 50, 13};
const TBounds EditAt = {8, 30, 60, 21};
const TBounds ButtonAt = {100, 80, 75, 25};
const char LabelText[] = "Left C";

RECT ClientRectOf(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT RectOf(const TBounds& b) { return {b.Left, b.Top, b.Left + b.Width, b.Top + b.Height}; }

// The font the rule asks for at `pixelsPerInch`, measured on the screen.
struct TMeasured {
    int Height;       // lfHeight
    int ZeroHeight;   // of "0"
    int CharacterHeight;
    SIZE LabelExtent;
};

TMeasured Measure(int pixelsPerInch)
{
    int height = ScreenFontHeight(Settings.FontHeight, pixelsPerInch, Settings.PixelsPerInch);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, Settings.FontName);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TMeasured measured = {height, 0, 0, {}};
    SIZE zero;
    GetTextExtentPoint32A(screen, "0", 1, &zero);
    measured.ZeroHeight = zero.cy;
    TEXTMETRICA metrics;
    GetTextMetricsA(screen, &metrics);
    measured.CharacterHeight = metrics.tmHeight;
    GetTextExtentPoint32A(screen, LabelText, sizeof LabelText - 1, &measured.LabelExtent);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return measured;
}

class FormRescale : public ::testing::Test {
protected:
    HWND Form() const { return form_.Native().Handle; }

    void SendDpiChanged(int pixelsPerInch, RECT suggested)
    {
        SendMessageA(Form(), WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                     reinterpret_cast<LPARAM>(&suggested));
    }

    // Every control in the font of `pixelsPerInch`, where the rule puts it.
    void ExpectScaledTo(int pixelsPerInch)
    {
        TMeasured font = Measure(pixelsPerInch);
        TScaling scaling(font.ZeroHeight, Settings.TextHeight);
        TBounds label = scaling.Scale(LabelAt);
        label.Width = font.LabelExtent.cx;
        label.Height = font.LabelExtent.cy;
        TBounds edit = scaling.Scale(EditAt);
        edit.Height = EditBoxHeight(font.CharacterHeight);
        EXPECT_EQ(ClientRectOf(label_.Native().Handle), RectOf(label)) << "label";
        EXPECT_EQ(ClientRectOf(edit_.Native().Handle), RectOf(edit)) << "edit box";
        EXPECT_EQ(ClientRectOf(button_.Native().Handle), RectOf(scaling.Scale(ButtonAt))) << "button";
        for (HWND control : {label_.Native().Handle, edit_.Native().Handle, button_.Native().Handle}) {
            auto shown = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
            LOGFONTA logFont = {};
            ASSERT_EQ(GetObjectA(shown, sizeof logFont, &logFont), int(sizeof logFont))
                << "the control's font is gone";
            EXPECT_EQ(logFont.lfHeight, font.Height);
        }
    }

    TForm form_{Settings};
    TLabel label_{form_, LabelAt, LabelText};
    TEdit edit_{form_, EditAt, "A", 1, 1, &label_};
    TButton button_{form_, ButtonAt, "Patch", 2, {}};
};

TEST_F(FormRescale, TakesTheNewScaleInTheSuggestedRectangle)
{
    ASSERT_EQ(ScreenPixelsPerInch(), 96) << "the prefix is not at 96 pixels per inch";
    ExpectScaledTo(96);
    const RECT suggested = {40, 30, 40 + 333, 30 + 222};
    SendDpiChanged(144, suggested);
    ExpectScaledTo(144);
    RECT window;
    GetWindowRect(Form(), &window);
    EXPECT_EQ(window, suggested);
    EXPECT_GT(ClientRectOf(button_.Native().Handle).right, 100 + 75) << "nothing grew";
}

TEST_F(FormRescale, BackAtTheFirstScaleAllIsAsCreated)
{
    std::vector<RECT> created;
    for (HWND control : {label_.Native().Handle, edit_.Native().Handle, button_.Native().Handle})
        created.push_back(ClientRectOf(control));
    SendDpiChanged(192, {0, 0, 600, 400});
    ExpectScaledTo(192);
    SendDpiChanged(96, {0, 0, 300, 200});
    ExpectScaledTo(96);
    std::vector<RECT> after;
    for (HWND control : {label_.Native().Handle, edit_.Native().Handle, button_.Native().Handle})
        after.push_back(ClientRectOf(control));
    EXPECT_EQ(after, created);
}

}  // namespace
