#include "desktop_scale.h"

#include <gdk/gdkx.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// The X server's figures that are believed: half and five times 96.
const long LeastServerPixelsPerInch = 48, MostServerPixelsPerInch = 480;

// A resource's value as pixels per inch: its leading number, as Xft reads
// it, rounded; nothing unless that is a size.
std::optional<int> PixelsPerInchFrom(std::string_view value)
{
    // from_chars, unlike strtod, reads "144.5" alike in every locale.
    double number = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc() ||
        !(number >= 0.5) || !std::isfinite(number))
        return std::nullopt;
    return static_cast<int>(std::lround(number));
}

// Xft.dpi from the display's resource database, as it was when the display
// was opened.
bool HasXftDpi(Display* x)
{
    const char* resources = XResourceManagerString(x);
    if (!resources)
        return false;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    const bool set = XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr &&
                     PixelsPerInchFrom(value.addr);
    XrmDestroyDatabase(database);
    return set;
}

// An XSETTINGS manager owns its screen's selection while it runs.
bool HasSettingsManager(Display* x)
{
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(x));
    return XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) != None;
}

}  // namespace

bool DesktopPublishesScale()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display))
        return true;
    Display* x = gdk_x11_display_get_xdisplay(display);
    return HasSettingsManager(x) || HasXftDpi(x);
}

std::optional<int> ServerPixelsPerInch()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display))
        return std::nullopt;
    Display* x = gdk_x11_display_get_xdisplay(display);
    const int screen = DefaultScreen(x);
    const int millimetres = DisplayHeightMM(x, screen);
    if (millimetres <= 0)
        return std::nullopt;
    const auto pixelsPerInch = std::lround(DisplayHeight(x, screen) * 25.4 / millimetres);
    // A server that gets its screen's size wrong (a projector's, a virtual
    // one's) would make the dialog a few pixels or a wall.
    if (pixelsPerInch < LeastServerPixelsPerInch || pixelsPerInch > MostServerPixelsPerInch)
        return std::nullopt;
    return static_cast<int>(pixelsPerInch);
}
