// The window of an edit box: a Unicode child window of the system's EDIT
// class that holds only characters of one byte of the ANSI code page.
#pragma once

#include "native.h"
#include "wide.h"

// The box at `bounds` (scaled) on `form`, holding `text` (ANSI) at start;
// nullptr when the system cannot create it.
HWND MakeEditBox(TForm::TNative& form, const TBounds& bounds, const std::string& text, int id);

// The box's text as the system holds it, without a terminating zero. Made
// beside the controls, since the start-up tests replace this file's boxes.
TWideText TextOfBox(HWND box);
