/*
 * Patches the target in place through one descriptor, with one flag that skips remaining calls
 * after a failure.
 */
#include "raw_patch.h"

#include "patch/PatchSites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool RawPatch(const TKeyBindings& keys)
{
    int fd = open(TargetFileName, O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info{};
    unsigned char before[256];
    // The span is checked against the buffer before pread fills it.
    bool ok = fstat(fd, &info) == 0 && info.st_size >= MinTargetSize &&
              fcntl(fd, F_SETLEASE, F_WRLCK) == 0 && SitesSpan <= sizeof before &&
              pread(fd, before, SitesSpan, PatchSites.front().Offset) == SitesSpan;
    for (const TPatchSite& site : PatchSites)
        ok = ok && pwrite(fd, &keys[site.Button], 1, site.Offset) == 1;
    ok = ok && fdatasync(fd) == 0;
    // close stands first, so the descriptor is released even after a failure.
    return close(fd) == 0 && ok;
}
