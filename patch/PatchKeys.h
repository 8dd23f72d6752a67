// Writes a set of key bindings into the emulator's program file.
#pragma once

#include "KeyBindings.h"

#include "kit/errors.h"

// The target is shorter than its last patch site: not the emulator's file.
class ETooSmallError : public Exception {
public:
    explicit ETooSmallError(const char* fileName);
};

// A write, flush or close of the target failed. The message is the
// stream's, and says what became of the file: unchanged when the bytes
// read before the patch went back, or perhaps changed when they did not.
class EPatchWriteError : public Exception {
public:
    EPatchWriteError(const EFWriteError& failure, bool unchanged);
};

// Writes `Bindings` at every patch site of the working directory's
// "ultra.exe", and nothing else: all of them, or none. Reads the sites'
// bytes first, writes the sites and flushes them to the storage; when a
// write fails, puts the bytes read back. Raises EFOpenError when the target
// cannot be opened, ETooSmallError (writing nothing) when it is too short
// to hold the sites, EFReadError (writing nothing) when the read fails, and
// EPatchWriteError when a write fails.
void PatchKeys(const TKeyBindings& Bindings);
