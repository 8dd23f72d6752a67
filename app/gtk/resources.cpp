// The program's resources, which the GTK forms take as a Windows program's
// take theirs: the icon's picture.
#include "kit/gtk/resources.h"

#include "app/icon/padwright.xpm"

const char* const* const MainIcon = padwright_xpm;
