// The error box: GTK's modal message box for an error, with the text and
// one OK button, shaped after the Windows message box.
#pragma once

#include <gtk/gtk.h>

#include <string>

// Shows the box over `owner` (nullptr: none) and returns when OK (or Enter,
// Space, Escape, the close box) has dismissed it. Texts are UTF-8. Raises
// "Cannot open display" where there is none.
void ShowStopBox(GtkWindow* owner, const std::string& caption, const std::string& text);
