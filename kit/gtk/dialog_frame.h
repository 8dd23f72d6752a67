// The frame a Windows dialog has (bsDialog), asked of the window manager:
// move and close; no resize, no minimize, no maximize; a dialog window.
// Where GTK draws the window's frame itself, the manager is asked for none.
#pragma once

#include <gtk/gtk.h>

// Call it before the window is shown: the frame is asked for as the window
// gets its place on the display (its realization), where GTK asks for none.
void AskForDialogFrame(GtkWindow* window);
