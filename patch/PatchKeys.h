// Writes a set of key bindings into the emulator's program file.
#pragma once

#include "KeyBindings.h"

#include "kit/errors.h"

// The target is shorter than its last patch site: not the emulator's file.
class ETooSmallError : public Exception {
public:
    explicit ETooSmallError(const char* fileName);
};

// Writes `Bindings` at every patch site of the working directory's
// "ultra.exe", and nothing else. Raises EFOpenError when the target cannot
// be opened, ETooSmallError (writing nothing) when it is too short to hold
// the sites, and EFWriteError when a write fails.
void PatchKeys(const TKeyBindings& Bindings);
