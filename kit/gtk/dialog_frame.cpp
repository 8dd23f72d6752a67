#include "dialog_frame.h"

#include "signals.h"

void AskForDialogFrame(GtkWindow* window)
{
    // A fixed size, which X window managers take as "no maximize" too
    // (WM_NORMAL_HINTS); a dialog to the manager, which leaves it out of
    // the task bar's ways of tiling.
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    // _MOTIF_WM_HINTS on X11, which GNOME's, KDE's, Xfce's and most other
    // managers read for the frame's functions and decorations: a set of
    // what is allowed (GDK's bits are Motif's), without the "all but" bit.
    // GTK sets none of its own for a plain window; Wayland has none.
    Connect<void(GtkWidget*)>(
        window, "realize",
        [](GtkWidget* widget) {
            // Where GTK draws the frame itself (a header bar, GTK_CSD=1), it
            // has asked the manager for no decorations as it realized the
            // window: that stands, for a title bar of the manager's would
            // be a second one.
            GdkWindow* frame = gtk_widget_get_window(widget);
            GdkWMDecoration asked{};
            if (gdk_window_get_decorations(frame, &asked))
                return;
            gdk_window_set_functions(frame, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
            gdk_window_set_decorations(
                frame, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
        },
        G_CONNECT_AFTER);
}
