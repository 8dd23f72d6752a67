// The scale that the desktop publishes: GNOME, KDE and Xfce run an XSETTINGS
// manager (Xft/DPI: 192 at 200 %) or set the X resource Xft.dpi, and GTK
// reads both; on Wayland GTK takes the desktop's own settings. Where an X
// desktop publishes none, GTK takes 96 pixels per inch, whatever the screen.
#pragma once

#include <optional>

// Whether the desktop publishes its pixels per inch, so that GTK's are the
// desktop's. The display must be open.
bool DesktopPublishesScale();

// The X server's pixels per inch, from its screen's size in millimetres;
// nothing where the display is not X's, gives no size, or gives one that
// makes less than 48 or more than 480.
std::optional<int> ServerPixelsPerInch();
