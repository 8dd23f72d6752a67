// Writes a set of key bindings into the emulator's program file, and reads
// the keys it holds.
#pragma once

#include "KeyBindings.h"
#include "PatchSites.h"

#include "kit/errors.h"

#include <optional>
#include <tuple>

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

// The keys a file holds, one for each patch site, in the sites' order: Left
// C's two sites may disagree.
using TSiteKeys = std::array<TKey, std::tuple_size_v<decltype(PatchSites)>>;

// The keys at the patch sites of the working directory's "ultra.exe", from
// the one read that a patch makes, with the file opened only for reading:
// a running emulator does not stop it, and nothing is locked or written.
// Raises EFOpenError, ETooSmallError or EFReadError as PatchKeys does.
TSiteKeys ReadKeys();

// A key for each input to be set; nothing for one that keeps the file's.
using TKeyChanges = std::array<std::optional<TKey>, PadButtonCount>;

// One patch as PatchKeys makes it, whole or not at all, that writes the keys
// of `Changes` and leaves every other site's byte as the file holds it.
void PatchSomeKeys(const TKeyChanges& Changes);
