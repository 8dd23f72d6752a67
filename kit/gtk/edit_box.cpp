// The edit box of the GTK forms.
#include "edit_box.h"

#include "ansi.h"
#include "box_selection.h"
#include "signals.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// What a box shows: its text, and its selection.
struct TBoxState {
    std::string Text;
    TSelection Selection;
};

TBoxState StateOf(GtkEditable* box)
{
    const TSelection selection = SelectionOf(GTK_WIDGET(box));
    return {gtk_entry_get_text(GTK_ENTRY(box)), selection};
}

// A change that brings in a character without a Windows-1252 byte is undone
// at once, whole: GTK deletes the selection before it inserts what was
// typed, pasted, dropped or committed by an input method, so the box's
// state before that deletion is kept until the change is over.
struct TChangeGuard {
    std::optional<TBoxState> Before;  // while a change is under way
    bool Refused = false;
    gulong InsertHandler = 0, DeleteHandler = 0;
};
const char GuardKey[] = "padwright-guard";  // a box's guard: only boxes have one

// Once GTK is done with the change (it sets the caret last): puts a
// refused change's state back, and forgets it.
gboolean Settle(gpointer data)
{
    auto* box = static_cast<GtkEditable*>(data);
    auto* guard = static_cast<TChangeGuard*>(g_object_get_data(G_OBJECT(box), GuardKey));
    if (guard && guard->Refused && guard->Before) {
        const TBoxState& before = *guard->Before;
        WithoutHandler(box, guard->InsertHandler, [&] {
            WithoutHandler(box, guard->DeleteHandler, [&] {
                gtk_entry_set_text(GTK_ENTRY(box), before.Text.c_str());
                SelectNow(GTK_WIDGET(box), before.Selection);
            });
        });
    }
    if (guard) {
        guard->Before.reset();
        guard->Refused = false;
    }
    g_object_unref(box);
    return G_SOURCE_REMOVE;
}

// Before the events that come next: a click on Patch reads the box as it was.
void SettleSoon(GtkEditable* box, TChangeGuard& guard)
{
    if (guard.Before)
        return;
    guard.Before = StateOf(box);
    g_idle_add_full(G_PRIORITY_HIGH, Settle, g_object_ref(box), nullptr);
}

// The first `count` characters of the UTF-8 `text`, `length` bytes long.
std::string FirstCharacters(const char* text, int length, long count)
{
    const char* end = text + length;
    const char* at = text;
    for (long i = 0; i < count && at && at < end; ++i)
        at = g_utf8_find_next_char(at, end);
    return std::string(text, at ? static_cast<std::size_t>(at - text) : static_cast<std::size_t>(length));
}

void Insert(GtkEditable* box, TChangeGuard& guard, const char* text, int length, int* position)
{
    // Only what fits reaches the box, as GTK's own limit would cut it; only
    // that is judged.
    if (length < 0)
        length = static_cast<int>(std::char_traits<char>::length(text));
    GtkEntry* entry = GTK_ENTRY(box);
    const int limit = gtk_entry_get_max_length(entry);  // 0: none
    const long room = limit > 0 ? limit - static_cast<long>(gtk_entry_get_text_length(entry)) : length;
    const std::string fits = FirstCharacters(text, length, room);
    if (!AnsiFromUtf8(fits)) {
        SettleSoon(box, guard);
        guard.Refused = true;
        return;
    }
    WithoutHandler(box, guard.InsertHandler, [&] {
        gtk_editable_insert_text(box, fits.c_str(), static_cast<int>(fits.size()), position);
    });
}

// Up and Down move the caret as Left and Right do, as in a Windows edit
// box (with Shift they select, with Control they go by words). Every key
// finds the selection that the focus gave.
gboolean BoxKey(GtkWidget* box, const GdkEventKey& key)
{
    SelectNowIfDue(box);
    int by = 0;
    switch (key.keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        by = -1;
        break;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        by = +1;
        break;
    default:
        return FALSE;
    }
    const GtkMovementStep step = (key.state & GDK_CONTROL_MASK) ? GTK_MOVEMENT_WORDS : GTK_MOVEMENT_VISUAL_POSITIONS;
    g_signal_emit_by_name(box, "move-cursor", step, by, (key.state & GDK_SHIFT_MASK) != 0);
    return TRUE;
}

// A click in a box counts as a Windows click does: it is the second of a
// double-click (selecting the word) only right after the first, in the
// same place. GTK's entry counts the presses that reach it instead, so a
// click elsewhere between them (another control, the box's border, which
// the form takes) left the count running, and the click after it selected
// the word. GDK counts as Windows does; the entry's count starts again at
// every press that GDK does not take for a double-click's second.
const char ClickCounterKey[] = "padwright-click-counter";

// The entry's click counter, its multi-press gesture, is GTK's own: it is
// learnt from its first press, which starts a count anyway.
gboolean LearnClickCounter(GSignalInvocationHint* /*hint*/, guint /*count*/, const GValue* values, gpointer /*data*/)
{
    auto* counter = static_cast<GtkEventController*>(g_value_get_object(&values[0]));
    GObject* widget = G_OBJECT(gtk_event_controller_get_widget(counter));
    if (widget && g_object_get_data(widget, GuardKey) && !g_object_get_data(widget, ClickCounterKey))
        g_object_set_data(widget, ClickCounterKey, counter);
    return TRUE;  // stays, for every box
}

// Once the first entry has made its gesture, whose class holds the signal.
void WatchClickCounters()
{
    static const gulong hook = g_signal_add_emission_hook(
        g_signal_lookup("pressed", GTK_TYPE_GESTURE_MULTI_PRESS), 0, LearnClickCounter, nullptr, nullptr);
    static_cast<void>(hook);
}

// GDK puts a double-click's GDK_2BUTTON_PRESS right behind its second press.
bool SecondOfDoubleClick(const GdkEventButton& press)
{
    std::unique_ptr<GdkEvent, decltype(&gdk_event_free)> next(gdk_event_peek(), gdk_event_free);
    return next && next->type == GDK_2BUTTON_PRESS && next->button.window == press.window;
}

// Before the entry's own handling of the press, which finds the selection
// that the focus gave or took.
gboolean BoxPress(GtkWidget* box, const GdkEventButton& press)
{
    SelectNowIfDue(box);
    if (press.type != GDK_BUTTON_PRESS || press.button != GDK_BUTTON_PRIMARY || SecondOfDoubleClick(press))
        return FALSE;
    if (auto* counter = static_cast<GtkEventController*>(g_object_get_data(G_OBJECT(box), ClickCounterKey)))
        gtk_event_controller_reset(counter);
    return FALSE;
}

}  // namespace

GtkWidget* MakeEditBox(int maxLength)
{
    GtkWidget* box = gtk_entry_new();
    gtk_entry_set_max_length(GTK_ENTRY(box), maxLength);
    // No width of its own: the form gives it the layout's.
    gtk_entry_set_width_chars(GTK_ENTRY(box), 0);
    // Enter stays in the box: the form has no default button.
    gtk_entry_set_activates_default(GTK_ENTRY(box), FALSE);
    auto* guard = new TChangeGuard;
    g_object_set_data_full(G_OBJECT(box), GuardKey, guard,
                           [](gpointer data) { delete static_cast<TChangeGuard*>(data); });
    guard->InsertHandler = Connect<void(GtkEditable*, const char*, int, int*)>(
        box, "insert-text", [guard](GtkEditable* editable, const char* text, int length, int* position) {
            Insert(editable, *guard, text, length, position);
            g_signal_stop_emission_by_name(editable, "insert-text");
        });
    guard->DeleteHandler = Connect<void(GtkEditable*, int, int)>(
        box, "delete-text", [guard](GtkEditable* editable, int, int) { SettleSoon(editable, *guard); });
    // A box that loses the focus keeps no selection, as a Windows box shows
    // none: a later click inside it only places the caret (GTK's entry
    // would take a press inside a selection for the start of a drag and
    // keep the selection until the release).
    Connect<gboolean(GtkWidget*, GdkEventFocus*)>(box, "focus-out-event", [](GtkWidget* widget, GdkEventFocus*) -> gboolean {
        DeselectOnceAnnounced(widget);
        return FALSE;
    });
    WatchClickCounters();
    Connect<gboolean(GtkWidget*, GdkEventButton*)>(
        box, "button-press-event", [](GtkWidget* widget, GdkEventButton* press) { return BoxPress(widget, *press); });
    Connect<gboolean(GtkWidget*, GdkEventKey*)>(box, "key-press-event",
                                                [](GtkWidget* widget, GdkEventKey* key) { return BoxKey(widget, *key); });
    return box;
}
