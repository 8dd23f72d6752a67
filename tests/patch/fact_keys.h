// The keys the boxes show at start, made from the fixed facts, for the
// patch tests to drive the patcher with: what they then expect is fixed
// too, so a typo in the program's own default keys cannot hide in both.
#pragma once

#include "patch/KeyBindings.h"
#include "support/fixed_facts.h"

// In the boxes' order, which is the order of the patcher's inputs.
inline TKeyBindings FactKeys()
{
    TKeyBindings keys{};
    for (std::size_t box = 0; box < BoxFacts.size(); ++box)
        keys.at(box) = static_cast<TKey>(BoxFacts[box].DefaultKey);
    return keys;
}
