// The floor of one patch on Linux: the calls that PatchKeys cannot do
// without, made directly, with nothing of ours around them.
#pragma once

#include "patch/KeyBindings.h"

// Opens the working directory's "ultra.exe" for reading and writing, reads
// its size, takes the write lease, reads the span of the sites, writes the
// eleven sites, flushes them to the storage and closes it: openat, fstat,
// fcntl, pread64, eleven pwrite64, fdatasync, close. Returns false at the
// first call that fails.
bool RawPatch(const TKeyBindings& keys);
