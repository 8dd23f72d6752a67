// What the forms take from the screen: its pixels per inch (the desktop's
// Xft.dpi, else the X server's), the font that stands in for a Windows face,
// and the place of a window on it.
#pragma once

#include <FL/Enumerations.H>

class Fl_Window;

struct TScreenFont {
    Fl_Font Face;
    Fl_Fontsize Size;     // pixels
    int ZeroHeight;       // the height of "0", which decides the scaling
    int CharacterHeight;  // a line of text, which decides an edit box's height
};

// A font of `height` pixels as laid out at `layoutPixelsPerInch`, sized for
// this screen. Windows faces are missing here: a sans-serif face stands in.
// Opens the display first; raises "Cannot open display" when there is none.
TScreenFont ScreenFont(int height, int layoutPixelsPerInch);

// Opens the display where FLTK has none open yet; raises "Cannot open
// display" when there is none, where FLTK itself would end the process.
void OpenDisplay();

// Places the window in the middle of the main screen.
void CentreOnScreen(Fl_Window& window);
