/*
 * Pairs each pad input's label with its default key, row by row in TPadButton's order, and fills
 * DefaultKeys from that same table.
 */
#include "KeyBindings.h"

const std::array<TPadButtonInfo, PadButtonCount> PadButtons = {{
    {"Start", 'S'},
    {"A", 'A'},
    {"B", 'X'},
    {"Z", 'Z'},
    {"Left C", 'F'},
    {"Up C", 'I'},
    {"Down C", 'K'},
    {"Right C", 'L'},
    {"L", 'C'},
    {"R", 'V'},
}};

const TKeyBindings DefaultKeys = [] {
    TKeyBindings keys{};
    for (std::size_t button = 0; button < PadButtonCount; ++button)
        keys[button] = PadButtons[button].DefaultKey;
    return keys;
}();
