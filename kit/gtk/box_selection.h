// The selection that an edit box takes with the focus and gives up with it,
// made after GTK has announced the focus to screen readers: Orca names a
// box only when the box's selection events come after that announcement.
#pragma once

#include <gtk/gtk.h>

// Selects the characters of `box` from `start` to `end` (-1: the end) once
// GTK has announced the latest change of the focus, or before, at the next
// key or click that reaches the box; a later call replaces one still due.
void SelectOnceAnnounced(GtkWidget* box, int start, int end);

// Makes the box's selection that is still due at once. The rule: every
// handler that reads or changes a box's selection or caret (its keys, its
// presses) calls this first, so that it finds the box as the focus left it.
void SelectNowIfDue(GtkWidget* box);

// Gives `box` the focus without GTK's own selection, and selects `start` to
// `end` once that focus is announced. The steps, in their order:
// - the selection still due is made, so that it cannot land later;
// - the focus moves, selecting nothing (whatever the desktop's
//   gtk-entry-select-on-focus says);
// - the new selection waits for the announcement.
void FocusBox(GtkWidget* box, int start, int end);
