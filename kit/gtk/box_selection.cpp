// Why the selection waits:
// - GTK 3 announces a new focus twice: at the focus-in event, and again
//   from idle handlers of its own (G_PRIORITY_DEFAULT_IDLE, two turns of
//   the main loop later). Orca presents the second.
// - A box that selects as it takes the focus sends its selection and caret
//   events between the two. Orca takes them for a silent move of its focus,
//   and the box's label goes unsaid.
// - The box left behind, deselected at its focus-out, is still Orca's focus
//   then, and is read as "unselected".
// When it is made, whichever comes first:
// - as GTK announces the focus (an ATK focus tracker);
// - else from an idle handler of G_PRIORITY_LOW, which GLib runs only once
//   no source of higher priority is ready, after GTK's announcement;
// - else at a key or click that reaches the box first, from a source of
//   higher priority still, before the box acts on it.
#include "box_selection.h"

namespace {

struct TDueSelection {
    guint Source = 0;  // the idle handler that makes it; 0: none due
    int Start = 0, End = 0;
};
const char DueKey[] = "padwright-due-selection";

TDueSelection& DueSelection(GtkWidget* box)
{
    auto* due = static_cast<TDueSelection*>(g_object_get_data(G_OBJECT(box), DueKey));
    if (!due) {
        due = new TDueSelection;
        // Goes with the box, and takes its idle handler along.
        g_object_set_data_full(G_OBJECT(box), DueKey, due, [](gpointer data) {
            auto* gone = static_cast<TDueSelection*>(data);
            if (gone->Source)
                g_source_remove(gone->Source);
            delete gone;
        });
    }
    return *due;
}

void Select(GtkWidget* box, const TDueSelection& due)
{
    gtk_editable_select_region(GTK_EDITABLE(box), due.Start, due.End);
}

gboolean SelectWhenIdle(gpointer data)
{
    auto* box = static_cast<GtkWidget*>(data);
    TDueSelection& due = DueSelection(box);
    due.Source = 0;
    Select(box, due);
    return G_SOURCE_REMOVE;
}

// GTK's announcement itself, where there is one. ATK's focus trackers run
// in the order they were added: GTK's bridge to AT-SPI (added as GTK
// starts) runs before ours. So the box's selection follows the focus event
// at once, before a screen reader can ask the box what it shows.
void Announced(AtkObject* object)
{
    GtkWidget* widget = GTK_IS_ACCESSIBLE(object) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(object)) : nullptr;
    if (widget && GTK_IS_ENTRY(widget))
        SelectNowIfDue(widget);
}

void TrackAnnouncements()
{
    // GTK 3 announces the focus through these still, deprecated or not.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    static const guint tracker = atk_add_focus_tracker(Announced);
    G_GNUC_END_IGNORE_DEPRECATIONS
    static_cast<void>(tracker);
}

// Selects `start` to `end` once GTK has announced the latest change of the
// focus, or before, at the next key or click that reaches the box; a later
// call replaces one still due.
void SelectOnceAnnounced(GtkWidget* box, int start, int end)
{
    TrackAnnouncements();
    TDueSelection& due = DueSelection(box);
    due.Start = start;
    due.End = end;
    if (!due.Source)
        due.Source = g_idle_add_full(G_PRIORITY_LOW, SelectWhenIdle, box, nullptr);
}

}  // namespace

void SelectNowIfDue(GtkWidget* box)
{
    auto* due = static_cast<TDueSelection*>(g_object_get_data(G_OBJECT(box), DueKey));
    if (!due || !due->Source)
        return;
    g_source_remove(due->Source);
    due->Source = 0;
    Select(box, *due);
}

TSelection SelectionOf(GtkWidget* box)
{
    SelectNowIfDue(box);
    auto* editable = GTK_EDITABLE(box);
    const int caret = gtk_editable_get_position(editable);
    int start = caret, end = caret;
    gtk_editable_get_selection_bounds(editable, &start, &end);
    return {caret == start ? end : start, caret};
}

void SelectNow(GtkWidget* box, TSelection selection)
{
    SelectNowIfDue(box);
    gtk_editable_select_region(GTK_EDITABLE(box), selection.Anchor, selection.Caret);
}

void FocusBox(GtkWidget* box, int start, int end)
{
    SelectNowIfDue(box);
    gtk_entry_grab_focus_without_selecting(GTK_ENTRY(box));
    SelectOnceAnnounced(box, start, end);
}

void DeselectOnceAnnounced(GtkWidget* box)
{
    // The one exception to the rule: the caret is read without making the
    // selection still due, which this one replaces. Made here, that one
    // would be shown on the box that the focus leaves, which is still
    // Orca's focus then and would be read as selected.
    const int caret = gtk_editable_get_position(GTK_EDITABLE(box));
    SelectOnceAnnounced(box, caret, caret);
}
