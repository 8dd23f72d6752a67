// The program's style, over the desktop's theme: the layout's font size on
// the windows of the program, and the sizes that keep each control at its
// layout place where the theme's minimum sizes and padding would push it
// out (Adwaita's entries are 34 pixels high, its buttons 34).
#pragma once

#include <string>

// The style class that gives a window, and everything in it, the desktop's
// face at `pixels` (the characters' height) and the controls their layout's
// sizes. Installed for the screen on first use; the display must be open.
std::string StyleClass(int pixels);
