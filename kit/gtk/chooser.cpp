// The folder chooser on GTK: GtkFileChooserNative, which shows the
// desktop's own chooser through its portal where one is used (a sandbox,
// or GTK_USE_PORTAL), and GTK's own elsewhere.
#include "kit/chooser.h"

#include "ansi.h"
#include "display.h"

#include <gtk/gtk.h>

std::optional<std::string> ChooseFolder(const std::string& title)
{
    OpenDisplay();
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        Utf8FromAnsi(title).c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    gchar* here = g_get_current_dir();
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), here);
    g_free(here);
    // A chooser that cannot be shown answers as a cancel does. The name is
    // the file system's, as the command line's are.
    std::optional<std::string> chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* folder = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
            if (*folder)
                chosen = folder;
            g_free(folder);
        }
    }
    g_object_unref(chooser);
    // The chooser goes from the screen before the dialog comes: its
    // request would otherwise wait in the display's buffer behind the
    // dialog's making.
    gdk_display_flush(gdk_display_get_default());
    return chosen;
}
