#include "PatchKeys.h"

#include "PatchSites.h"

#include "kit/file_stream.h"

#include <array>
#include <vector>

namespace {

const char STooSmall[] = "File %s is too small to be the UltraHLE program";
const char SUnchanged[] = "%s. It is unchanged";
const char SMayHaveChanged[] = "%s. Some of its keys may have changed";

// Writing past the end would grow a file that cannot be the emulator.
void RefuseTooSmall(const TFileStream& target)
{
    if (target.Size() < MinTargetSize)
        throw ETooSmallError(TargetFileName);
}

// The bytes at the sites as the file holds them, from one read.
TSiteKeys ReadSites(TFileStream& target)
{
    const std::uint32_t first = PatchSites.front().Offset;
    std::vector<std::uint8_t> span(SitesSpan);
    target.ReadAt(first, span.data(), span.size());
    TSiteKeys bytes;
    for (std::size_t site = 0; site < PatchSites.size(); ++site)
        bytes[site] = span[PatchSites[site].Offset - first];
    return bytes;
}

// Puts `before` back at the first `written` sites, flushes and closes:
// whether all of that held.
bool PutBack(TFileStream& target, const TSiteKeys& before, std::size_t written)
{
    try {
        for (std::size_t site = 0; site < written; ++site)
            target.WriteByteAt(PatchSites[site].Offset, before[site]);
        target.Flush();
        target.Close();
        return true;
    } catch (const EFWriteError&) {
        return false;
    }
}

}  // namespace

ETooSmallError::ETooSmallError(const char* fileName) : Exception(Format(STooSmall, fileName)) {}

EPatchWriteError::EPatchWriteError(const EFWriteError& failure, bool unchanged)
    : Exception(Format(unchanged ? SUnchanged : SMayHaveChanged, failure.Message()))
{
}

void PatchKeys(const TKeyBindings& Bindings)
{
    TKeyChanges every;
    for (std::size_t button = 0; button < PadButtonCount; ++button)
        every[button] = Bindings[button];
    PatchSomeKeys(every);
}

void PatchSomeKeys(const TKeyChanges& Changes)
{
    TFileStream target(TargetFileName);
    RefuseTooSmall(target);
    const TSiteKeys before = ReadSites(target);
    // Every site is written, a kept one with its own byte: one patch, as
    // the dialog's. A site whose write failed holds its old byte: a one-byte
    // write lands whole or not at all.
    std::size_t written = 0;
    try {
        for (; written < PatchSites.size(); ++written)
            target.WriteByteAt(PatchSites[written].Offset,
                               Changes[PatchSites[written].Button].value_or(before[written]));
        target.Flush();
    } catch (const EFWriteError& failure) {
        throw EPatchWriteError(failure, PutBack(target, before, written));
    }
    // A failing close leaves no file to put the old bytes back into.
    try {
        target.Close();
    } catch (const EFWriteError& failure) {
        throw EPatchWriteError(failure, false);
    }
}

TSiteKeys ReadKeys()
{
    TFileStream target(TargetFileName, fmOpenRead);
    RefuseTooSmall(target);
    return ReadSites(target);
}
