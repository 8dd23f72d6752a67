// The program's own resources, which its platform folder (app/gtk) links in,
// as a Windows program carries its own: the picture of its icon ("MAINICON"),
// and the name that its desktop entry goes by.
#pragma once

// The icon's picture as the rows of an XPM image, as GdkPixbuf reads them.
extern const char** const MainIcon;

// The program's class (X's WM_CLASS, Wayland's app id), the name of its
// desktop entry: ASCII, whatever the program file is called.
extern const char ProgramName[];
