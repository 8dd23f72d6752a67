#include "PatchKeys.h"

#include "PatchSites.h"

#include "kit/file_stream.h"

namespace {
const char STooSmall[] = "File %s is too small to be the UltraHLE program";
}

ETooSmallError::ETooSmallError(const char* fileName) : Exception(Format(STooSmall, fileName)) {}

void PatchKeys(const TKeyBindings& Bindings)
{
    TFileStream target(TargetFileName);
    // Writing past the end would grow a file that cannot be the emulator.
    if (target.Size() < MinTargetSize)
        throw ETooSmallError(TargetFileName);
    for (const TPatchSite& site : PatchSites)
        target.WriteByteAt(site.Offset, Bindings[site.Button]);
    target.Close();
}
