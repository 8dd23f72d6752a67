// The floor of the Linux program: the same dialog written directly against
// GTK 3, without the forms layer. A GtkWindow with the dialog's frame (a
// dialog to the window manager, move and close, a fixed size), centred,
// holding a GtkFixed of the dialog's scaled size with its 14 labels, 10
// entries and the button at their places; the desktop's face at the
// layout's size, scaled by the height of "0" in it; the style sheet that
// keeps the theme's minimum sizes out of the layout; the same icon, program
// class and accessible names and relations. It reads the dialog's layout
// tables, nothing else of ours.
#include "ui/Unit1Layout.h"

#include "app/icon/padwright.xpm"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// The desktop's pixels per inch where it publishes them (an XSETTINGS
// manager or Xft.dpi), as GTK has read them; else the X server's, which
// GTK is then given, so that its own texts follow them too.
int PixelsPerInch(GtkSettings* settings)
{
    Display* x = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(x));
    if (XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) != None ||
        XGetDefault(x, "Xft", "dpi")) {
        int xftDpi = 0;  // 1024 times the pixels per inch
        g_object_get(settings, "gtk-xft-dpi", &xftDpi, nullptr);
        if (xftDpi > 0)
            return (xftDpi + 512) / 1024;
    }
    const int screen = DefaultScreen(x);
    const int dpi = static_cast<int>(std::lround(DisplayHeight(x, screen) * 25.4 / DisplayHeightMM(x, screen)));
    g_object_set(settings, "gtk-xft-dpi", dpi * 1024, nullptr);
    return dpi;
}

// The window's face at `pixels`, and the entries and the button at their
// layout's sizes (no minimum of the theme's, no padding above and below).
void Style(GtkWidget* window, int pixels)
{
    const std::string name = "padwright-" + std::to_string(pixels) + "px", scope = "." + name;
    const std::string sheet =
        scope + ", " + scope + " * { font-size: " + std::to_string(pixels) + "px; }\n" + scope +
        " entry { min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0; }\n" + scope +
        " button { min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, sheet.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    gtk_style_context_add_class(gtk_widget_get_style_context(window), name.c_str());
}

// The height of a line of "0" in the window's font.
int ZeroHeight(GtkWidget* window)
{
    PangoLayout* zero = gtk_widget_create_pango_layout(window, "0");
    int width = 0, height = 0;
    pango_layout_get_pixel_size(zero, &width, &height);
    g_object_unref(zero);
    return height;
}

int Scale(int length, int zero)
{
    return static_cast<int>(std::lround(double(length) * zero / Form1Settings.TextHeight));
}

// Move and close only, with border, title and menu (_MOTIF_WM_HINTS).
void AskForDialogFrame(GtkWidget* window, gpointer)
{
    GdkWindow* frame = gtk_widget_get_window(window);
    gdk_window_set_functions(frame, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    gdk_window_set_decorations(frame,
                               static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
}

// The dialog shown, until its window is closed.
int Run()
{
    const TFormSettings& form = Form1Settings;
    g_set_prgname("padwright");
    gdk_set_program_class("Padwright");
    if (!gtk_init_check(nullptr, nullptr))
        return 1;
    GdkPixbuf* icon = gdk_pixbuf_new_from_xpm_data(padwright_xpm);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), form.Caption);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    g_signal_connect_after(window, "realize", G_CALLBACK(AskForDialogFrame), nullptr);
    AtkObject* dialog = gtk_widget_get_accessible(window);
    atk_object_set_role(dialog, ATK_ROLE_DIALOG);
    atk_object_set_name(dialog, form.Caption);

    const int size = static_cast<int>(std::lround(std::abs(form.FontHeight) *
                                                  PixelsPerInch(gtk_settings_get_default()) /
                                                  double(form.PixelsPerInch)));
    Style(window, size);
    const int zero = ZeroHeight(window);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, Scale(form.ClientWidth, zero), Scale(form.ClientHeight, zero));
    gtk_container_add(GTK_CONTAINER(window), fixed);

    std::vector<GtkWidget*> labels(Form1Controls.size());
    GtkWidget* first = nullptr;
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const TControlRow& row = Form1Controls[i];
        const std::string text = InitialText(row);
        GtkWidget* widget;
        int width = Scale(row.Bounds.Width, zero), height = Scale(row.Bounds.Height, zero);
        if (row.Field.index() == 0) {
            widget = labels[i] = gtk_label_new(text.c_str());
            gtk_label_set_xalign(GTK_LABEL(widget), 0);
            gtk_label_set_yalign(GTK_LABEL(widget), 0);
            width = height = -1;
        } else if (row.Field.index() == 1) {
            widget = gtk_entry_new();
            gtk_entry_set_max_length(GTK_ENTRY(widget), row.MaxLength);
            gtk_entry_set_width_chars(GTK_ENTRY(widget), 0);
            gtk_entry_set_activates_default(GTK_ENTRY(widget), FALSE);
            gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
            height = zero + 8;
            // Named after its label and labelled by it.
            for (std::size_t j = 0; j < i; ++j) {
                if (labels[j] && Form1Controls[j].Field == TForm1Field(LabelOf(row))) {
                    AtkObject* box = gtk_widget_get_accessible(widget);
                    AtkObject* label = gtk_widget_get_accessible(labels[j]);
                    atk_object_set_name(box, gtk_label_get_text(GTK_LABEL(labels[j])));
                    atk_object_add_relationship(box, ATK_RELATION_LABELLED_BY, label);
                    atk_object_add_relationship(label, ATK_RELATION_LABEL_FOR, box);
                }
            }
            if (row.TabOrder == 0)
                first = widget;
        } else {
            widget = gtk_button_new_with_label(text.c_str());
            atk_object_set_name(gtk_widget_get_accessible(widget), text.c_str());
        }
        gtk_widget_set_size_request(widget, width, height);
        gtk_fixed_put(GTK_FIXED(fixed), widget, Scale(row.Bounds.Left, zero), Scale(row.Bounds.Top, zero));
    }
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    if (first) {
        gtk_widget_grab_focus(first);
        gtk_editable_select_region(GTK_EDITABLE(first), 0, -1);
    }
    gtk_main();
    return 0;
}

}  // namespace

int main()
{
    try {
        return Run();
    } catch (const std::exception&) {
        return 1;
    }
}
