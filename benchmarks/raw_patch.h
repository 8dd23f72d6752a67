// The floor of one patch on Linux: the calls that PatchKeys cannot do
// without, made directly, with nothing of ours around them.
#pragma once

#include "patch/KeyBindings.h"

// Opens the working directory's "ultra.exe", takes the write lease, reads
// its size, writes the eleven sites and closes it: openat, fcntl, fstat,
// eleven pwrite64, close. Returns false at the first call that fails.
bool RawPatch(const TKeyBindings& keys);
