#include "raw_patch.h"

#include "patch/PatchSites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool RawPatch(const TKeyBindings& keys)
{
    int fd = open(TargetFileName, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info{};
    bool ok = fcntl(fd, F_SETLEASE, F_WRLCK) == 0 && fstat(fd, &info) == 0 &&
              info.st_size >= MinTargetSize;
    for (const TPatchSite& site : PatchSites)
        ok = ok && pwrite(fd, &keys[site.Button], 1, site.Offset) == 1;
    return close(fd) == 0 && ok;
}
