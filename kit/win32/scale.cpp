// The form's font and scaling at a number of pixels per inch: its
// monitor's, at creation and whenever Windows moves the form to one of
// another scale.
#include "dll.h"
#include "native.h"

#include <algorithm>

// Measures the font by selecting it into the screen's DC for a moment. The caller owns the
// returned handle: Rescale keeps it in Font and deletes the one it replaces, and ClientSizeAt
// deletes its own once it has measured.
TFormFont MakeFont(const TFormSettings& settings, int pixelsPerInch)
{
    int height = ScreenFontHeight(settings.FontHeight, pixelsPerInch, settings.PixelsPerInch);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, settings.FontName);
    HDC screen = GetDC(nullptr);
    // Both measurements below are of whatever font the DC holds. The previous one goes back before
    // the release, since a font still selected into a DC must not be deleted.
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE zero = {};
    GetTextExtentPoint32A(screen, "0", 1, &zero);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {font, static_cast<int>(zero.cy), static_cast<int>(metrics.tmHeight)};
}

int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

namespace {

// Windows 10's per-monitor functions, looked up where they may be missing.
template <typename TFunction>
TFunction User32Function(const char* name)
{
    return DllFunction<TFunction>(GetModuleHandleA("user32.dll"), name);
}

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int WindowPixelsPerInch(HWND window)
{
    // Looked up once, at the first call; null where user32.dll has no such function.
    static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
    // Zero stands for a missing function and for a failed call alike, and both fall back to the
    // system's value.
    UINT pixelsPerInch = getDpiForWindow ? getDpiForWindow(window) : 0;
    return pixelsPerInch ? static_cast<int>(pixelsPerInch) : ScreenPixelsPerInch();
}

SIZE FrameSizeAt(int pixelsPerInch, DWORD style, DWORD exStyle, SIZE client)
{
    static const auto adjustForDpi =
        User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    // The adjustment pushes the edges outwards from a client area at the origin, so left and top
    // turn negative and the size is a difference: 300 by 200 grown to {-8, -31, 308, 208} gives
    // 316 by 239.
    RECT r = {0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(pixelsPerInch)))
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {r.right - r.left, r.bottom - r.top};
}

// Font and Scaling are replaced before the loop because PlaceControl reads them from the form.
void TForm::TNative::Rescale(int pixelsPerInch)
{
    TFormFont font = MakeFont(Settings, pixelsPerInch);
    HFONT old = Font.Handle;
    Font = font;
    Scaling = TScaling(Font.ZeroHeight, Settings.TextHeight);
    for (TControl::TNative* control : Controls) {
        SendMessageA(control->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Handle), FALSE);
        TBounds at = PlaceControl(*this, control->Kind, control->Layout, TextOf(control->Handle));
        SetWindowPos(control->Handle, nullptr, at.Left, at.Top, at.Width, at.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Only now has every control been given the new font; a window uses the handle WM_SETFONT gave
    // it and keeps no copy.
    DeleteObject(old);
    InvalidateRect(Handle, nullptr, TRUE);
}

// Works from each control's Layout in a temporary font, not from where the windows stand, so
// nothing on screen moves.
SIZE TForm::TNative::ClientSizeAt(int pixelsPerInch) const
{
    TFormFont font = MakeFont(Settings, pixelsPerInch);
    TScaling scaling(font.ZeroHeight, Settings.TextHeight);
    SIZE client = {scaling.Scale(Settings.ClientWidth), scaling.Scale(Settings.ClientHeight)};
    for (const TControl::TNative* control : Controls) {
        TBounds at = PlaceControlIn(*this, font, scaling, control->Kind, control->Layout,
                                    TextOf(control->Handle));
        client.cx = std::max(client.cx, static_cast<LONG>(at.Left + at.Width));
        client.cy = std::max(client.cy, static_cast<LONG>(at.Top + at.Height));
    }
    DeleteObject(font.Handle);
    return client;
}

// The layout's client size as scaled, grown where a control stands out of
// it: labels are as wide as their text, which the scale does not follow
// exactly.
SIZE TForm::TNative::ClientSize() const
{
    SIZE client = {Scaling.Scale(Settings.ClientWidth), Scaling.Scale(Settings.ClientHeight)};
    for (const TControl::TNative* control : Controls) {
        RECT r;
        GetWindowRect(control->Handle, &r);
        // Takes the rectangle as two points, from screen to client coordinates. Its right edge is
        // then the width needed: a control at 10, 50 wide, needs 60.
        MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
        client.cx = std::max(client.cx, r.right);
        client.cy = std::max(client.cy, r.bottom);
    }
    return client;
}
