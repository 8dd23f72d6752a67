#include "error_box.h"

#include "accessible.h"
#include "display.h"
#include "kit/rules.h"
#include "native.h"
#include "signals.h"

#include <memory>

namespace {

// Sizes as laid out for a text height of 13, like the form's: the Windows
// message box's margins, its icon's place and its button.
const int LayoutTextHeight = 13;
const int Margin = 12, IconSize = 32, ButtonWidth = 75, ButtonHeight = 23;
const int MessageFontHeight = -11, LayoutPixelsPerInch = 96;  // 8 points

// The box as Windows copies a message box to the clipboard on Ctrl+C.
std::string ClipboardText(const std::string& caption, const std::string& text)
{
    const std::string rule = "---------------------------\r\n";
    return rule + caption + "\r\n" + rule + text + "\r\n" + rule + "OK   \r\n" + rule;
}

// The Windows message box's places at the form's scale: a margin round the
// text, the text at least as high as the icon would be, and the button's
// size, in GTK's box of the message and its buttons.
void LayOut(GtkWidget* box, const TScaling& scaling)
{
    const int margin = scaling.Scale(Margin);
    GtkWidget* message = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
    gtk_widget_set_size_request(message, -1, scaling.Scale(IconSize));
    gtk_widget_set_valign(message, GTK_ALIGN_CENTER);
    GtkWidget* row = gtk_widget_get_parent(message);
    // GTK gives the message a border of its own whenever the style
    // changes (its "message-border"): the margins stand for it.
    Connect<void(GtkWidget*)>(
        box, "style-updated", [row](GtkWidget*) { gtk_container_set_border_width(GTK_CONTAINER(row), 0); },
        G_CONNECT_AFTER);
    gtk_widget_set_margin_start(row, margin);
    gtk_widget_set_margin_end(row, margin);
    gtk_widget_set_margin_top(row, margin);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(box));
    gtk_box_set_spacing(GTK_BOX(content), margin);
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    gtk_widget_set_size_request(ok, scaling.Scale(ButtonWidth), scaling.Scale(ButtonHeight));
    gtk_widget_set_margin_bottom(ok, margin);
}

// The key in C's place on a PC keyboard: 54 in both of X's sets of key
// codes (evdev's, xfree86's) and on Wayland, which passes evdev's on.
const guint16 CKeyPlace = 54;

bool LatinLetter(guint keyval)
{
    const gunichar character = gdk_keyval_to_unicode(keyval);
    return character < 0x80 && g_ascii_isalpha(static_cast<gchar>(character));
}

// Ctrl+C whatever the layout, as GTK's own shortcuts match: by the key's
// value where the layout types Latin letters, else by the key that types
// c in another layout of the keyboard (Russian beside US); where none does
// (Russian alone), by C's place, as Windows gives the key there VK_C.
bool CopyKey(const GdkEventKey& key)
{
    if (!(key.state & GDK_CONTROL_MASK))
        return false;
    if (key.keyval == GDK_KEY_c || key.keyval == GDK_KEY_C)
        return true;
    if (LatinLetter(key.keyval))
        return false;
    GdkKeymapKey* places = nullptr;
    gint count = 0;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    if (!gdk_keymap_get_entries_for_keyval(keymap, GDK_KEY_c, &places, &count))
        count = 0;
    bool typesC = count == 0 && key.hardware_keycode == CKeyPlace;
    for (gint i = 0; i < count; ++i)
        typesC = typesC || places[i].keycode == key.hardware_keycode;
    g_free(places);
    return typesC;
}

}  // namespace

void ShowStopBox(GtkWindow* owner, const std::string& caption, const std::string& text)
{
    OpenDisplay();
    GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                                            text.c_str());
    DressWindow(GTK_WINDOW(box), caption);
    // A screen reader reads the box by its title, as Windows' readers
    // read a message box's caption; GTK's own name for it is "Error".
    NameControl(box, caption);
    const TScreenFont font = StyleWindow(box, MessageFontHeight, LayoutPixelsPerInch);
    LayOut(box, TScaling(font.TextHeight, LayoutTextHeight));
    // Enter and Space press OK, which has the focus; Escape and the close
    // box answer as OK does. Ctrl+C copies the box, for the clipboard.
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    const std::string copy = ClipboardText(caption, text);
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    auto copied = std::make_shared<bool>(false);  // the handler may outlive this call
    Connect<gboolean(GtkWidget*, GdkEventKey*)>(
        box, "key-press-event", [copy, clipboard, copied](GtkWidget*, GdkEventKey* key) -> gboolean {
            if (!CopyKey(*key))
                return FALSE;
            gtk_clipboard_set_text(clipboard, copy.c_str(), static_cast<gint>(copy.size()));
            *copied = true;
            return TRUE;
        });
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK));
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // Outside GTK's main loop (a failure at start or at the end), the
    // program ends after the box: the copy goes to the desktop's clipboard
    // manager now, as the loop's end would hand it over.
    if (*copied && gtk_main_level() == 0)
        gtk_clipboard_store(clipboard);
    // Down before anything else happens: the request waits in the
    // display's buffer otherwise.
    gdk_display_flush(gdk_display_get_default());
}
