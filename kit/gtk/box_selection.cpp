// GTK 3 tells screen readers of a new focus twice: at the focus-in event,
// and again from idle handlers of its own (G_PRIORITY_DEFAULT_IDLE, two
// turns of the main loop later), whose focus event is the one Orca
// presents. A box that selects its text as it takes the focus (as GTK's
// gtk-entry-select-on-focus does) sends its selection and caret events
// between the two: Orca takes the caret event for a silent move of its
// focus to the box, and the box's label goes unsaid; the box left behind,
// deselected at its focus-out, is still Orca's focus then and is read as
// "unselected". So both selections wait for an idle handler of lower
// priority, G_PRIORITY_LOW: GLib runs one only while no source of higher
// priority is ready, that is after GTK's announcement (and its redraw).
// Keys and clicks come from a source of higher priority still, so one that
// reaches the box first makes the selection itself, before it acts.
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

}  // namespace

void SelectOnceAnnounced(GtkWidget* box, int start, int end)
{
    TDueSelection& due = DueSelection(box);
    due.Start = start;
    due.End = end;
    if (!due.Source)
        due.Source = g_idle_add_full(G_PRIORITY_LOW, SelectWhenIdle, box, nullptr);
}

void SelectNowIfDue(GtkWidget* box)
{
    auto* due = static_cast<TDueSelection*>(g_object_get_data(G_OBJECT(box), DueKey));
    if (!due || !due->Source)
        return;
    g_source_remove(due->Source);
    due->Source = 0;
    Select(box, *due);
}
