// The keys as a script gives them to --set and reads them from --show.
#pragma once

#include "patch/PatchKeys.h"

#include <string>
#include <vector>

// The changes that NAME=KEY words ask for: NAME as a label has it, in any
// case, with or without its space; KEY one character as a box takes it, or
// a byte written as 0xNN. Raises an Exception that names the word's part
// when a name is unknown or set twice, or a key is neither.
TKeyChanges KeyChangesFrom(const std::vector<std::string>& settings);

// Prints the keys that the working directory's ultra.exe holds, one input
// a line in the dialog's order: "Start: S". A key that does not print shows
// as its byte, "0x00"; Left C's sites, where they disagree, each with its
// offset. Raises what ReadKeys raises.
void ShowKeys();
