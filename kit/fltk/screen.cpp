#include "screen.h"

#include "ansi.h"
#include "desktop_scale.h"
#include "kit/errors.h"
#include "kit/rules.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const int UnknownPixelsPerInch = 96;

}  // namespace

// FLTK's own opening ends the process where there is no display; ours is a
// failure like any other, so that a bad argument's exit code stays its own.
void OpenDisplay()
{
    if (fl_display)
        return;
    // As FLTK's own opening does: the user's input method (dead keys,
    // compose) follows the locale's character type.
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::string name = XDisplayName(nullptr);
        throw Exception(name.empty() ? std::string("Cannot open display")
                                     : Format("Cannot open display %s", AnsiShownFromUtf8(name)));
    }
    fl_open_display(display);
}

namespace {

// The desktop's scale where it publishes one, else the X server's (from
// its screen's size in millimetres). Read once, as a Windows program takes
// the system's when it starts: every window of the program has one scale.
int ScreenPixelsPerInch()
{
    static const int pixelsPerInch = [] {
        OpenDisplay();
        if (std::optional<int> desktop = DesktopPixelsPerInch())
            return *desktop;
        float horizontal = 0, vertical = 0;
        Fl::screen_dpi(horizontal, vertical, 0);
        return vertical > 0 ? static_cast<int>(std::lround(vertical)) : UnknownPixelsPerInch;
    }();
    return pixelsPerInch;
}

}  // namespace

TScreenFont ScreenFont(int height, int layoutPixelsPerInch)
{
    // Xft gives FL_HELVETICA the desktop's sans-serif face (DejaVu Sans on
    // Debian). Its size is the height of the characters alone, as a negative
    // Windows height is.
    const Fl_Font face = FL_HELVETICA;
    Fl_Fontsize size = std::abs(ScreenFontHeight(height, ScreenPixelsPerInch(), layoutPixelsPerInch));
    fl_font(face, size);
    int width = 0, zeroHeight = 0;
    fl_measure("0", width, zeroHeight, 0);
    return {face, size, zeroHeight, fl_height()};
}

void CentreOnScreen(Fl_Window& window)
{
    int x, y, width, height;
    Fl::screen_xywh(x, y, width, height, 0);
    window.position(x + (width - window.w()) / 2, y + (height - window.h()) / 2);
}
