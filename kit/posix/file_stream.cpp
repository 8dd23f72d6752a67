// Linux file stream. Linux has no share modes, so exclusive use comes from a
// write lease:
// - the kernel grants it only while nobody else has the file open or
//   mapped (the emulator maps its own program file while it runs);
// - anyone who opens the file later waits until we close it.
// Only the file's owner gets a lease. For anyone else, on file systems
// without leases, and on network ones that withhold them, a lock keeps
// other patchers out, and a look through /proc finds other holders.
#include "kit/file_stream.h"

#include "kit/errors.h"
#include "names.h"

#include "holders.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

namespace {

const int NoFile = -1;

// Two signals whose default action ends the process, set up once, not on
// every patch. A later opener breaks our lease, and the kernel tells us so
// with SIGIO: a handler that does nothing lets the opener wait out our few
// writes instead. A write beyond the file-size limit (ulimit -f) raises
// SIGXFSZ: ignored, that write fails with EFBIG, a write failure like any.
void SurviveFileSignals()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGIO, &action, nullptr) == 0 && signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    }();
    (void)installed;
}

// O_NONBLOCK: a named pipe of that name must not hang the dialog, and a
// lease held by another patcher fails at once instead of waiting.
int OpenFor(const std::string& name, TFileMode mode)
{
    return open(name.c_str(),
                (mode == fmOpenRead ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

int OpenExisting(const std::string& name, TFileMode mode)
{
    int fd = OpenFor(name, mode);
    if (fd == NoFile && errno == ENOENT) {
        std::string other = FindIgnoringCase(name);
        if (!other.empty())
            fd = OpenFor(other, mode);
    }
    return fd;
}

// NFSv4 refuses a lease with EAGAIN whenever the client holds no write
// delegation, and CIFS unless the server granted a caching lease: there
// EAGAIN says nothing about other openers.
bool WithholdsLeases(int fd)
{
    struct statfs system{};
    if (fstatfs(fd, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
        return true;
    }
    return false;
}

// EAGAIN on a local file system means someone else has the file open. Any
// other refusal (not our file, a file system without leases, a network one
// that withholds them) leaves a lock between patchers, and the holders that
// /proc shows us.
bool TakeExclusiveUse(int fd)
{
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        return true;
    if (errno == EAGAIN && !WithholdsLeases(fd))
        return false;
    return flock(fd, LOCK_EX | LOCK_NB) == 0 && !IsHeldElsewhere(fd);
}

// Root may open a file without write bits, or without read bits; treat it
// as refused anyway, as Windows does for an administrator.
bool IsPatchableRegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           (info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
}

// A reader takes no lease and no lock: it leaves the emulator and any
// patcher alone.
bool MayUse(int fd, const struct stat& info, TFileMode mode)
{
    if (mode == fmOpenRead)
        return S_ISREG(info.st_mode);
    return IsPatchableRegularFile(info) && TakeExclusiveUse(fd);
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode)
    : fileName_(fileName), handle_(NoFile)
{
    SurviveFileSignals();
    int fd = OpenExisting(fileName, mode);
    if (fd == NoFile)
        throw EFOpenError(fileName);
    struct stat info{};
    try {
        if (fstat(fd, &info) != 0 || !MayUse(fd, info, mode))
            throw EFOpenError(fileName);
    } catch (...) {
        // Memory that runs out in the search too: the lock goes with the
        // descriptor, and must not keep the next patch out.
        close(fd);
        throw;
    }
    handle_ = fd;
    size_ = info.st_size;
}

TFileStream::~TFileStream()
{
    if (handle_ != NoFile)
        close(static_cast<int>(handle_));
}

void TFileStream::ReadAt(std::uint32_t offset, std::uint8_t* buffer, std::size_t count)
{
    if (pread(static_cast<int>(handle_), buffer, count, offset) != static_cast<ssize_t>(count))
        throw EFReadError(fileName_);
}

void TFileStream::WriteByteAt(std::uint32_t offset, std::uint8_t value)
{
    if (pwrite(static_cast<int>(handle_), &value, 1, offset) != 1)
        throw EFWriteError(fileName_);
}

void TFileStream::Flush()
{
    if (fdatasync(static_cast<int>(handle_)) != 0)
        throw EFWriteError(fileName_);
}

void TFileStream::Close()
{
    int fd = static_cast<int>(handle_);
    handle_ = NoFile;
    if (close(fd) != 0)
        throw EFWriteError(fileName_);
}
