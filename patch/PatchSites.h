// Where the emulator's program file keeps each input's key.
#pragma once

#include "KeyBindings.h"

#include <array>
#include <cstdint>

// Relative: always the "ultra.exe" of the working directory.
extern const char TargetFileName[];

struct TPatchSite {
    std::uint32_t Offset;  // from the start of the file; one byte wide
    TPadButton Button;
};

// In the order they are written, which is ascending offset. Left C is
// stored twice.
extern const std::array<TPatchSite, 11> PatchSites;

// The bytes from the first site to the last, both included: one read
// takes every site's byte.
extern const std::uint32_t SitesSpan;

// A target must hold every site: it is longer than the last site's offset.
extern const std::uint32_t MinTargetSize;
