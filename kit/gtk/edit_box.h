// The widget of an edit box: a one-line entry that holds at most
// `maxLength` characters, each with a Windows-1252 byte, and moves its caret
// with Up and Down as with Left and Right. Its own piece of the kit, so that
// a test program can link one that cannot be made. Its handlers read and
// write its selection through box_selection.h, whose rule they keep.
#pragma once

#include <gtk/gtk.h>

GtkWidget* MakeEditBox(int maxLength);
