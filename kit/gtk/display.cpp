#include "display.h"

#include "ansi.h"
#include "desktop_scale.h"
#include "kit/errors.h"
#include "kit/rules.h"
#include "resources.h"
#include "style.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const int UnknownPixelsPerInch = 96;

// The display that failed to open, for its message: X's name first, as the
// X11 backend tries it last and a user sets it most.
std::string DisplayName()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* name = std::getenv(variable); name && *name)
            return name;
    return {};
}

// What every window of the program carries: the program's class (X's
// WM_CLASS, Wayland's app id), as its desktop entry names it, which GDK
// gives a capital for the class's second half. Not the title: that is
// Windows-1252 and follows the file's name, and these must be UTF-8.
void DressProgram() { g_set_prgname(ProgramName); }

void SetProgramIcon()
{
    // GdkPixbuf reads the XPM's rows as they are linked in.
    GdkPixbuf* icon = gdk_pixbuf_new_from_xpm_data(MainIcon);
    if (!icon)
        return;
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
}

}  // namespace

void OpenDisplay()
{
    if (gdk_display_get_default())
        return;
    DressProgram();
    // gtk_init would end the process where there is no display, with a
    // message of its own; ours is a failure like any other, so that a bad
    // argument's exit code stays its own.
    if (!gtk_init_check(nullptr, nullptr)) {
        std::string name = DisplayName();
        throw Exception(name.empty() ? std::string("Cannot open display")
                                     : Format("Cannot open display %s", AnsiShownFromUtf8(name)));
    }
    SetProgramIcon();
}

int ScreenPixelsPerInch()
{
    static const int pixelsPerInch = [] {
        OpenDisplay();
        // GTK would take 96 here: its own texts (the folder chooser's)
        // follow the server's too, so that the program has one scale.
        if (!DesktopPublishesScale())
            g_object_set(gtk_settings_get_default(), "gtk-xft-dpi",
                         ServerPixelsPerInch().value_or(UnknownPixelsPerInch) * 1024, nullptr);
        // What GTK's own fonts take: its gtk-xft-dpi times GDK_DPI_SCALE,
        // which halves the fonts back where GDK_SCALE=2 doubles every pixel
        // of a desktop that publishes 192.
        const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
        return resolution > 0 ? static_cast<int>(std::lround(resolution)) : UnknownPixelsPerInch;
    }();
    return pixelsPerInch;
}

TScreenFont StyleWindow(GtkWidget* window, int height, int layoutPixelsPerInch)
{
    const int size = std::abs(ScreenFontHeight(height, ScreenPixelsPerInch(), layoutPixelsPerInch));
    gtk_style_context_add_class(gtk_widget_get_style_context(window), StyleClass(size).c_str());
    // The line of "0" in the widget's own font, as the theme and our style
    // make it: the logical height, as Windows measures a text's height.
    PangoLayout* zero = gtk_widget_create_pango_layout(window, "0");
    int width = 0, textHeight = 0;
    pango_layout_get_pixel_size(zero, &width, &textHeight);
    g_object_unref(zero);
    return {size, textHeight};
}
