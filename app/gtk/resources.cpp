// The program's resources, which the GTK forms take as a Windows program's
// take theirs: the icon's picture, and the name of the desktop entry
// (padwright.desktop).
#include "kit/gtk/resources.h"

#include "app/icon/padwright.xpm"

const char** const MainIcon = padwright_xpm;

const char ProgramName[] = "padwright";
