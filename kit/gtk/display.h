// What the forms take from the display: opening it (Wayland where the
// session offers it, else X11), the pixels per inch that the layer scales
// its forms for, and the height of a line of text in the program's style.
#pragma once

#include <gtk/gtk.h>

// Opens the display where GTK has none open yet; raises "Cannot open
// display" (with the display's name, where one is set) when there is none,
// where GTK's own start would end the process.
void OpenDisplay();

// The pixels per inch of GTK's own fonts: the desktop's where it publishes
// them (its XSETTINGS or Xft.dpi, as GTK reads them), else the X server's
// (96 where that is beyond belief), times GDK_DPI_SCALE. Read once, as a
// Windows program takes the system's when it starts: every window of the
// program has one scale. GTK's own scale factor (GDK_SCALE, the desktop's
// window scaling, a Wayland output's scale) comes on top, drawn by GTK.
int ScreenPixelsPerInch();

struct TScreenFont {
    int Size;        // pixels: the height of the characters alone
    int TextHeight;  // of a line of "0", which decides the scaling and a box's height
};

// The program's style on `window` with its font `height` pixels as laid
// out at `layoutPixelsPerInch` (negative: the characters alone), sized for
// this screen: the desktop's own face, at the layout's size.
TScreenFont StyleWindow(GtkWidget* window, int height, int layoutPixelsPerInch);
