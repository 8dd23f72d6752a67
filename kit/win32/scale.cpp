// The form's font and scaling at a number of pixels per inch: the system's
// at creation, a monitor's when Windows moves the form to one of another
// scale.
#include "native.h"

TFormFont MakeFont(const TFormSettings& settings, int pixelsPerInch)
{
    int height = ScreenFontHeight(settings.FontHeight, pixelsPerInch, settings.PixelsPerInch);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, settings.FontName);
    HDC screen = GetDC(nullptr);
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
    DeleteObject(old);
    InvalidateRect(Handle, nullptr, TRUE);
}
