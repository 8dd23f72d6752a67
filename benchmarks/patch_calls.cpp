// A driver for counting the system calls of one patch with strace: patches a
// fixture twice, PatchKeys or the raw harness, each patch between two marker
// calls that strace shows as write(-1, "padwright-mark begin N", ...).
// Usage: patch_calls padwright|raw
#include "raw_patch.h"

#include "patch/PatchKeys.h"
#include "patch/PatchSites.h"

#include "support/target_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const std::size_t FixtureSize = 1 << 20;

// One failing write that the trace shows with its text.
void Mark(const std::string& line)
{
    if (write(-1, line.data(), line.size()) >= 0)
        std::fputs("marker write did not fail\n", stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "padwright") != 0 && std::strcmp(argv[1], "raw") != 0))
        return 2;
    bool raw = std::strcmp(argv[1], "raw") == 0;
    TScratchDir dir;
    WriteFixture(TargetFileName, FixtureSize);
    // The first patch of a process may set up what later ones reuse.
    for (int patch = 1; patch <= 2; ++patch) {
        // Made beforehand: nothing but the patch lies between the marks.
        std::string begin = "padwright-mark begin " + std::to_string(patch);
        std::string end = "padwright-mark end " + std::to_string(patch);
        Mark(begin);
        bool ok = true;
        if (raw)
            ok = RawPatch(DefaultKeys);
        else
            PatchKeys(DefaultKeys);
        Mark(end);
        if (!ok)
            return 1;
    }
    return 0;
}
