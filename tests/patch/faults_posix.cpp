// Linux: the test program is linked with --wrap for these calls, so the
// file stream's calls come here first and reach the C library through
// __real_*.
#include "faults.h"

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

extern "C" {

ssize_t __real_pread(int fd, void* buffer, std::size_t count, off_t offset);
ssize_t __real_pwrite(int fd, const void* buffer, std::size_t count, off_t offset);
int __real_fdatasync(int fd);
int __real_close(int fd);

ssize_t __wrap_pread(int fd, void* buffer, std::size_t count, off_t offset)
{
    if (FailsNow(TFileCall::Read, fd)) {
        errno = EIO;
        return -1;
    }
    return __real_pread(fd, buffer, count, offset);
}

ssize_t __wrap_pwrite(int fd, const void* buffer, std::size_t count, off_t offset)
{
    if (FailsNow(TFileCall::Write, fd)) {
        errno = EIO;
        return -1;
    }
    return __real_pwrite(fd, buffer, count, offset);
}

int __wrap_fdatasync(int fd)
{
    if (FailsNow(TFileCall::Flush, fd)) {
        errno = EIO;
        return -1;
    }
    return __real_fdatasync(fd);
}

int __wrap_close(int fd)
{
    bool fails = FailsNow(TFileCall::Close, fd);
    int result = __real_close(fd);
    if (fails) {
        errno = EIO;
        return -1;
    }
    return result;
}

}  // extern "C"

void InterceptFileCalls() {}
