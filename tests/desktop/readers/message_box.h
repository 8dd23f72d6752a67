// What an error box shows, read from the text that Windows puts on the
// clipboard when one presses Ctrl+C in a message box:
//   ---------------------------
//   <caption>
//   ---------------------------
//   <text>
//   ---------------------------
//   OK   
//   ---------------------------
// each line ending in "\r\n", each button's text followed by three spaces.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TMessageBox {
    std::string Caption;
    std::string Text;
    std::string Buttons;  // "OK   "
};

// The boxes of `copy`, one after the other; nothing if it is not in that
// form.
std::optional<std::vector<TMessageBox>> ParseMessageBoxes(const std::string& copy);
