// The start-up baseline on Linux: a GTK window of the dialog's size with
// nothing in it, white all over, so that the probe sees it showing as soon
// as it is drawn. Given TEXT, it also shows that one line in the theme's
// font, which tells the price of showing any text at all.
// Usage: bare_gtk WIDTH HEIGHT [TEXT]
#include <gtk/gtk.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    if (!gtk_init_check(nullptr, nullptr))
        return 1;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare window");
    gtk_window_set_default_size(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
    GtkCssProvider* white = gtk_css_provider_new();
    gtk_css_provider_load_from_data(white, "window { background: white; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(white),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(white);
    if (argc == 4) {
        GtkWidget* fixed = gtk_fixed_new();
        gtk_fixed_put(GTK_FIXED(fixed), gtk_label_new(argv[3]), 8, 8);
        gtk_container_add(GTK_CONTAINER(window), fixed);
    }
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
