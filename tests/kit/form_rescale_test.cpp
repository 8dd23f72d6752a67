// A form moved to a monitor of another scale (WM_DPICHANGED, as Windows
// sends it to a per-monitor aware program): its font, its controls and its
// window take the new scale, by the rule they were created by.
#include "native.h"

#include "kit/forms.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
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

// Where the controls stand in a form whose "0" measures `ZeroHeight`: the
// layout times ZeroHeight / 13, rounded; a label as large as its text, an
// edit box as high as its font's characters and 8 more. Worked out by hand
// from the fonts this Wine has for "MS Sans Serif": bitmaps whose "0" (and
// characters) are 13, 16 and 20 pixels high, for a height asked of up to
// 12, 15 and 31 pixels, and the 20 doubled from 32; "Left C" 28, 33, 43 and
// 86 pixels wide in them.
struct TPlaces {
    RECT Label, Edit, Button, Client;
};

const TPlaces At13 = {{8, 8, 36, 21}, {8, 30, 68, 51}, {100, 80, 175, 105}, {0, 0, 200, 120}};
const TPlaces At16 = {{10, 10, 43, 26}, {10, 37, 84, 61}, {123, 98, 215, 129}, {0, 0, 246, 148}};
const TPlaces At20 = {{12, 12, 55, 32}, {12, 46, 104, 74}, {154, 123, 269, 161}, {0, 0, 308, 185}};
const TPlaces At40 = {{25, 25, 111, 65}, {25, 92, 210, 140}, {308, 246, 539, 323}, {0, 0, 615, 369}};

// A form laid out in a font `FontHeight` pixels high, at `PixelsPerInch`:
// its font asked `ShownHeight` high (FontHeight times PixelsPerInch / 96,
// rounded), and its controls where that font puts them.
struct TFontCase {
    int FontHeight;
    int PixelsPerInch;
    int ShownHeight;
    const TPlaces* Places;
};

void PrintTo(const TFontCase& c, std::ostream* out)
{
    *out << c.FontHeight << " px at " << c.PixelsPerInch << " dpi";
}

const TFontCase FontCases[] = {
    {8, 96, -8, &At13},    {8, 120, -10, &At13},  {8, 144, -12, &At13},  {8, 192, -16, &At20},
    {9, 96, -9, &At13},    {9, 120, -11, &At13},  {9, 144, -14, &At16},  {9, 192, -18, &At20},
    {10, 96, -10, &At13},  {10, 120, -13, &At16}, {10, 144, -15, &At16}, {10, 192, -20, &At20},
    {11, 96, -11, &At13},  {11, 120, -14, &At16}, {11, 144, -17, &At20}, {11, 192, -22, &At20},
    {12, 96, -12, &At13},  {12, 120, -15, &At16}, {12, 144, -18, &At20}, {12, 192, -24, &At20},
    {16, 96, -16, &At20},  {16, 120, -20, &At20}, {16, 144, -24, &At20}, {16, 192, -32, &At40},
};

// The design font's rows, by their pixels per inch.
const TFontCase& DesignFontAt(int pixelsPerInch)
{
    for (const TFontCase& c : FontCases)
        if (c.FontHeight == 11 && c.PixelsPerInch == pixelsPerInch)
            return c;
    throw std::logic_error("no such row");
}

TFormSettings SettingsWithFont(int fontHeight)
{
    TFormSettings settings = Settings;
    settings.FontHeight = -fontHeight;
    return settings;
}

class TRescaledForm {
public:
    explicit TRescaledForm(int fontHeight) : form_(SettingsWithFont(fontHeight)) {}

    HWND Form() const { return form_.Native().Handle; }

    void SendDpiChanged(int pixelsPerInch, RECT suggested)
    {
        SendMessageA(Form(), WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                     reinterpret_cast<LPARAM>(&suggested));
    }

    std::vector<RECT> Controls() const
    {
        return {ClientRectOf(label_.Native().Handle), ClientRectOf(edit_.Native().Handle),
                ClientRectOf(button_.Native().Handle)};
    }

    // Every control where `c` puts it, in its font.
    void ExpectAsIn(const TFontCase& c) const
    {
        EXPECT_EQ(ClientRectOf(label_.Native().Handle), c.Places->Label) << "label";
        EXPECT_EQ(ClientRectOf(edit_.Native().Handle), c.Places->Edit) << "edit box";
        EXPECT_EQ(ClientRectOf(button_.Native().Handle), c.Places->Button) << "button";
        RECT client;
        GetClientRect(Form(), &client);
        EXPECT_EQ(client, c.Places->Client) << "the form";
        for (HWND control : {label_.Native().Handle, edit_.Native().Handle, button_.Native().Handle}) {
            auto shown = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
            LOGFONTA logFont = {};
            ASSERT_EQ(GetObjectA(shown, sizeof logFont, &logFont), int(sizeof logFont))
                << "the control's font is gone";
            EXPECT_EQ(logFont.lfHeight, c.ShownHeight);
        }
    }

private:
    TForm form_;
    TLabel label_{form_, LabelAt, LabelText};
    TEdit edit_{form_, EditAt, "A", 1, 1, &label_};
    TButton button_{form_, ButtonAt, "Patch", 2, {}};
};

class FormRescale : public ::testing::Test {
protected:
    TRescaledForm form_{11};
};

// Created at 96 pixels per inch, moved to a monitor of the row's.
class FontRescale : public ::testing::TestWithParam<TFontCase> {};

TEST_P(FontRescale, PutsEveryControlWhereItsFontSays)
{
    const TFontCase& c = GetParam();
    ASSERT_EQ(ScreenPixelsPerInch(), 96) << "the prefix is not at 96 pixels per inch";
    TRescaledForm form(c.FontHeight);
    if (c.PixelsPerInch != 96)
        form.SendDpiChanged(c.PixelsPerInch, {0, 0, 800, 600});
    form.ExpectAsIn(c);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontRescale, ::testing::ValuesIn(FontCases),
                         [](const auto& info) {
                             return std::to_string(info.param.FontHeight) + "pxAt" +
                                    std::to_string(info.param.PixelsPerInch) + "dpi";
                         });

// Windows suggests a size scaled linearly; the form takes only the place.
TEST_F(FormRescale, TakesTheNewScaleWhereWindowsSuggests)
{
    ASSERT_EQ(ScreenPixelsPerInch(), 96) << "the prefix is not at 96 pixels per inch";
    form_.ExpectAsIn(DesignFontAt(96));
    const RECT suggested = {40, 30, 40 + 333, 30 + 222};
    form_.SendDpiChanged(144, suggested);
    form_.ExpectAsIn(DesignFontAt(144));
    RECT window;
    GetWindowRect(form_.Form(), &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 30);
}

TEST_F(FormRescale, BackAtTheFirstScaleAllIsAsCreated)
{
    std::vector<RECT> created = form_.Controls();
    form_.SendDpiChanged(192, {0, 0, 600, 400});
    form_.ExpectAsIn(DesignFontAt(192));
    form_.SendDpiChanged(96, {0, 0, 300, 200});
    form_.ExpectAsIn(DesignFontAt(96));
    EXPECT_EQ(form_.Controls(), created);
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
