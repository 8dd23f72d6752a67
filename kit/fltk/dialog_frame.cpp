#include "dialog_frame.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace {

// _MOTIF_WM_HINTS, which GNOME's, KDE's, Xfce's and most other window
// managers read for the frame's functions and decorations: a set of what is
// allowed, without the "all but" bit that FLTK uses and some managers
// ignore the rest for.
enum : long {
    HintsFunctions = 1 << 0,
    HintsDecorations = 1 << 1,
    FunctionMove = 1 << 2,
    FunctionClose = 1 << 5,
    DecorationBorder = 1 << 1,
    DecorationTitle = 1 << 3,
    DecorationMenu = 1 << 4,
};

}  // namespace

void AskForDialogFrame(Fl_Window& window)
{
    // Flags, functions, decorations, input mode, status. The size stays
    // fixed by the size range (WM_NORMAL_HINTS), which also rules out
    // maximizing.
    long hints[5] = {HintsFunctions | HintsDecorations, FunctionMove | FunctionClose,
                     DecorationBorder | DecorationTitle | DecorationMenu, 0, 0};
    Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(&window), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}
