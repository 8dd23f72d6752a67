// The selection that an edit box takes with the focus and gives up with it,
// made after GTK has announced the focus to screen readers: Orca names a
// box only when the box's selection events come after that announcement.
#pragma once

#include <gtk/gtk.h>

// Selects the characters of `box` from `start` to `end` (-1: the end) once
// GTK has announced the latest change of the focus, or before, at the next
// key or click that reaches the box; a later call replaces one still due.
void SelectOnceAnnounced(GtkWidget* box, int start, int end);

// Makes the box's selection that is still due at once: for an event that
// must find the box as the focus left it.
void SelectNowIfDue(GtkWidget* box);
