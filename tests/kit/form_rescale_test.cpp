// A form moved to a monitor of another scale (WM_DPICHANGED, as Windows
// sends it to a per-monitor aware program): its font, its controls and its
// window take the new scale, by the rule they were created by.
#include "native.h"

#include "kit/forms.h"
#include "kit/rules.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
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

// Windows suggests a size scaled linearly; the form takes only the place.
TEST_F(FormRescale, TakesTheNewScaleWhereWindowsSuggests)
{
    ASSERT_EQ(ScreenPixelsPerInch(), 96) << "the prefix is not at 96 pixels per inch";
    ExpectScaledTo(96);
    const RECT suggested = {40, 30, 40 + 333, 30 + 222};
    SendDpiChanged(144, suggested);
    ExpectScaledTo(144);
    RECT window;
    GetWindowRect(Form(), &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 30);
    TScaling scaling(Measure(144).ZeroHeight, Settings.TextHeight);
    RECT client;
    GetClientRect(Form(), &client);
    EXPECT_EQ(client, (RECT{0, 0, scaling.Scale(200), scaling.Scale(120)})) << "not as laid out";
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

namespace {

// The dialog itself, moved to monitors of other scales with the rectangle
// that Windows suggests for it: its client area scaled linearly, in its
// frame (which Wine keeps as it is).
class DialogRescale : public ::testing::TestWithParam<int> {
protected:
    TForm1 form_;
};

TEST_P(DialogRescale, HoldsEveryControlWhole)
{
    const int pixelsPerInch = GetParam();
    HWND form = form_.Native().Handle;
    RECT window, client;
    GetWindowRect(form, &window);
    GetClientRect(form, &client);
    const SIZE frame = {window.right - window.left - client.right,
                        window.bottom - window.top - client.bottom};
    const RECT suggested = {50, 40, 50 + MulDiv(client.right, pixelsPerInch, 96) + frame.cx,
                            40 + MulDiv(client.bottom, pixelsPerInch, 96) + frame.cy};
    SendMessageA(form, WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                 reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(form, &window);
    EXPECT_EQ(window.left, 50);
    EXPECT_EQ(window.top, 40);
    GetClientRect(form, &client);
    int controls = 0;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = ClientRectOf(child);
        char text[64] = {};
        GetWindowTextA(child, text, sizeof text);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << "\"" << text << "\" at " << ::testing::PrintToString(r) << " outside "
            << ::testing::PrintToString(client);
        ++controls;
    }
    EXPECT_EQ(controls, 25);
    RECT button = ClientRectOf(form_.Button1->Native().Handle);
    EXPECT_GT(button.right - button.left, 75) << "the button did not grow";
}

INSTANTIATE_TEST_SUITE_P(Monitors, DialogRescale, ::testing::Values(120, 144, 168, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

// Asked first for its size at the new scale (WM_GETDPISCALEDSIZE, as
// Windows asks while the dialog is dragged towards that monitor), the dialog
// answers the size that WM_DPICHANGED then gives it, and stays as it is
// until then. Windows draws the frame at the new scale; Wine keeps it as it
// is, so the client area is compared, within the frame that Windows' own
// AdjustWindowRectExForDpi gives. The sizes are those of the prefix's font
// at each scale (the same at 192 as at 144: its largest "MS Sans Serif"),
// and of Wine's frames (6 pixels wide at every scale).
struct TScaledSize {
    int PixelsPerInch;
    SIZE Window;  // the answer
    SIZE Client;  // the client area of the answer, and after the move
};

void PrintTo(const TScaledSize& each, std::ostream* out) { *out << each.PixelsPerInch << " dpi"; }

class DialogScaledSize : public ::testing::TestWithParam<TScaledSize> {
protected:
    TForm1 form_;
};

using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

TEST_P(DialogScaledSize, AnsweredAsTheMoveThenSizesIt)
{
    const int pixelsPerInch = GetParam().PixelsPerInch;
    HWND form = form_.Native().Handle;
    RECT before;
    GetWindowRect(form, &before);
    // Windows passes the size scaled linearly, for the form to change.
    SIZE size = {MulDiv(before.right - before.left, pixelsPerInch, 96),
                 MulDiv(before.bottom - before.top, pixelsPerInch, 96)};
    ASSERT_TRUE(SendMessageA(form, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(pixelsPerInch),
                             reinterpret_cast<LPARAM>(&size)))
        << "not answered";
    EXPECT_EQ(size.cx, GetParam().Window.cx);
    EXPECT_EQ(size.cy, GetParam().Window.cy);
    RECT now;
    GetWindowRect(form, &now);
    EXPECT_EQ(now, before) << "the question changed the window";

    const auto adjustForDpi = reinterpret_cast<TAdjustForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    ASSERT_TRUE(adjustForDpi);
    RECT frame = {0, 0, 0, 0};
    ASSERT_TRUE(adjustForDpi(&frame, static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE)),
                             static_cast<UINT>(pixelsPerInch)));
    EXPECT_EQ(size.cx - (frame.right - frame.left), GetParam().Client.cx);
    EXPECT_EQ(size.cy - (frame.bottom - frame.top), GetParam().Client.cy);

    const RECT suggested = {50, 40, 50 + size.cx, 40 + size.cy};
    SendMessageA(form, WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                 reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(form, &now);
    EXPECT_EQ(now.left, 50);
    EXPECT_EQ(now.top, 40);
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client, (RECT{0, 0, GetParam().Client.cx, GetParam().Client.cy}))
        << "WM_DPICHANGED sized it otherwise";
}

INSTANTIATE_TEST_SUITE_P(Monitors, DialogScaledSize,
                         ::testing::Values(TScaledSize{120, {404, 332}, {398, 302}},
                                           TScaledSize{144, {503, 411}, {497, 377}},
                                           TScaledSize{192, {503, 420}, {497, 377}}),
                         [](const auto& info) {
                             return std::to_string(info.param.PixelsPerInch) + "dpi";
                         });

}  // namespace
