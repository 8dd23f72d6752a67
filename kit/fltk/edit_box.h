// The widget of an edit box: an input line that holds only characters with a
// Windows-1252 byte. Its own piece of the kit, so that a test program can
// link one that cannot be made.
#pragma once

#include <FL/Fl_Input.H>

#include <memory>

std::unique_ptr<Fl_Input> MakeEditBox();
