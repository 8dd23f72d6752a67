// The error box: a small modal window with a stop icon, the text and one OK
// button, shaped after the Windows message box.
#pragma once

#include <string>

// Shows the box and returns when OK (or Enter, Space, Escape, the close
// box) has dismissed it. Texts are UTF-8.
void ShowStopBox(const std::string& caption, const std::string& text);
