// The scale that the desktop publishes to X programs: GNOME, KDE and Xfce
// set the X resource Xft.dpi (192 at 200 %), while the X server reports
// 96 pixels per inch whatever the display.
#pragma once

#include <optional>

// Xft.dpi from the display's resource database; nothing when the desktop
// sets none. The display must be open.
std::optional<int> DesktopPixelsPerInch();
