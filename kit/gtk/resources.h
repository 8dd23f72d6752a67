// The program's own resources, which its platform folder (app/gtk) links in,
// as a Windows program carries its own: the picture of its icon ("MAINICON").
#pragma once

// The icon's picture as the rows of an XPM image.
extern const char* const* const MainIcon;
