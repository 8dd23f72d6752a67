// An edit box's selection and caret: every read or write of them in the kit
// goes through this file, which keeps the rule that a selection still due
// (below) is made before anything else reads or changes them. One left due
// would put back, two turns of the main loop later, what the focus gave the
// box over what came after; and a reader would find the box as it was
// before the focus came. (Setting a box's text moves its caret too: the kit
// does it only as it makes the box, and in edit_box.cpp right before it
// selects through here.)
//
// The selection that a box takes with the focus and gives up with it waits:
// it is made after GTK has announced the focus to screen readers, as Orca
// names a box only when the box's selection events come after that
// announcement.
#pragma once

#include <gtk/gtk.h>

// A box's selection: from its anchor to its caret (the same: none).
struct TSelection {
    int Anchor, Caret;
};

// The box's selection, once the one still due is made.
TSelection SelectionOf(GtkWidget* box);

// Selects from `selection`'s anchor to its caret, once the one still due is
// made (so that it cannot land over this one later).
void SelectNow(GtkWidget* box, TSelection selection);

// Makes the box's selection that is still due at once. Every handler that
// lets GTK's entry read or change the box's selection or caret (its keys,
// its presses) calls this first, so that it finds the box as the focus
// left it.
void SelectNowIfDue(GtkWidget* box);

// Gives `box` the focus without GTK's own selection, and selects `start` to
// `end` (-1: the end) once that focus is announced. The steps, in their order:
// - the selection still due is made, so that it cannot land later;
// - the focus moves, selecting nothing (whatever the desktop's
//   gtk-entry-select-on-focus says);
// - the new selection waits for the announcement.
void FocusBox(GtkWidget* box, int start, int end);

// As the box loses the focus: drops its selection once the next focus is
// announced, its caret where it is.
void DeselectOnceAnnounced(GtkWidget* box);
