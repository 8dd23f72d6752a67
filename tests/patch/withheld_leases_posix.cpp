#include "withheld_leases.h"

#include <fcntl.h>
#include <sys/vfs.h>

#include <cerrno>
#include <cstdarg>

namespace {
long withheldOn = 0;  // the file system's type while leases are withheld; 0: off
}

TLeasesWithheld::TLeasesWithheld(long fileSystemType) { withheldOn = fileSystemType; }

TLeasesWithheld::~TLeasesWithheld() { withheldOn = 0; }

extern "C" {

int __real_fcntl(int fd, int command, ...);
int __real_fstatfs(int fd, struct statfs* buffer);

// The one argument, where there is one, is an integer or a pointer: both
// pass as a long here.
int __wrap_fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    long argument = va_arg(arguments, long);
    va_end(arguments);
    if (withheldOn && command == F_SETLEASE && argument == F_WRLCK) {
        errno = EAGAIN;
        return -1;
    }
    return __real_fcntl(fd, command, argument);
}

int __wrap_fstatfs(int fd, struct statfs* buffer)
{
    int result = __real_fstatfs(fd, buffer);
    if (result == 0 && withheldOn)
        buffer->f_type = withheldOn;
    return result;
}

}  // extern "C"
