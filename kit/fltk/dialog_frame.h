// The frame a Windows dialog has (bsDialog), asked of the X window manager:
// move and close; no resize, no minimize, no maximize.
#pragma once

class Fl_Window;

// Call it right after the window is shown. FLTK sets hints of its own when
// it shows a window (allowing minimize), and again when its size range
// changes; window managers read the hints again when they change.
void AskForDialogFrame(Fl_Window& window);
