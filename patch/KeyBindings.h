// The controller inputs of the emulated pad and the keys bound to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// In the order of the dialog's boxes.
enum TPadButton : std::uint8_t {
    pbStart, pbA, pbB, pbZ, pbLeftC, pbUpC, pbDownC, pbRightC, pbL, pbR
};

const std::size_t PadButtonCount = pbR + 1;

// A key is one byte: the character's code in the 8-bit Windows code page,
// as typed (no case change). 0 stands for an empty box.
using TKey = std::uint8_t;
using TKeyBindings = std::array<TKey, PadButtonCount>;

struct TPadButtonInfo {
    const char* DisplayName;  // the caption of the input's label
    TKey DefaultKey;
};

// Indexed by TPadButton.
extern const std::array<TPadButtonInfo, PadButtonCount> PadButtons;

extern const TKeyBindings DefaultKeys;
