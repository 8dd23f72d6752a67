#include "desktop_scale.h"

#include <FL/x.H>
#include <X11/Xresource.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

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

}  // namespace

std::optional<int> DesktopPixelsPerInch()
{
    // The RESOURCE_MANAGER property as it was when the display was opened.
    const char* resources = XResourceManagerString(fl_display);
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    std::optional<int> pixelsPerInch;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        pixelsPerInch = PixelsPerInchFrom(value.addr);
    XrmDestroyDatabase(database);
    return pixelsPerInch;
}
