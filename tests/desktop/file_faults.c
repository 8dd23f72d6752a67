/* Preloaded into a program by the dialog tests: its positioned reads or
   writes of "ultra.exe" (whatever the case of the name) fail, as on a failing
   disk. The Linux program makes those calls itself; Wine makes them for the
   Windows program's ReadFile and WriteFile at an offset. PADWRIGHT_FAULT
   says which fail: "read", every read; "writes-from-4", the fourth write and
   every one after it, so that putting the old bytes back fails too. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/types.h>
#include <unistd.h>

static int IsTarget(int fd)
{
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    const char* name = strrchr(path, '/');
    return name && strcasecmp(name + 1, "ultra.exe") == 0;
}

static int FaultIs(const char* fault)
{
    const char* set = getenv("PADWRIGHT_FAULT");
    return set && strcmp(set, fault) == 0;
}

static int FailsRead(int fd)
{
    return FaultIs("read") && IsTarget(fd);
}

static int FailsWrite(int fd)
{
    static int writes = 0;
    return FaultIs("writes-from-4") && IsTarget(fd) && ++writes >= 4;
}

#define NEXT(name) ((__typeof__(&(name)))dlsym(RTLD_NEXT, #name))

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    if (FailsRead(fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(pread)(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset)
{
    if (FailsRead(fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(pread64)(fd, buffer, count, offset);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    if (FailsWrite(fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(pwrite)(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    if (FailsWrite(fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(pwrite64)(fd, buffer, count, offset);
}
