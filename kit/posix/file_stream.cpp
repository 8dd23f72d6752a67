// Linux file stream. Linux has no share modes, so exclusive use comes from a
// write lease: the kernel grants it only while nobody else has the file open
// or mapped (the emulator maps its own program file while it runs), and makes
// anyone who opens the file later wait until we close it.
#include "kit/file_stream.h"

#include "kit/errors.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

const int NoFile = -1;

// A later opener breaks our lease, and the kernel tells us so with SIGIO,
// whose default action ends the process. A handler that does nothing lets
// the opener wait out our few writes instead. Set once, not on every patch.
void SurviveLeaseBreaks()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGIO, &action, nullptr) == 0;
    }();
    (void)installed;
}

// O_NONBLOCK: a named pipe of that name must not hang the dialog, and a
// lease held by another patcher fails at once instead of waiting.
int OpenForWrite(const std::string& name)
{
    return open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// The working directory's one entry whose name equals `name` ignoring ASCII
// case, or "" when there is none or more than one.
std::string FindIgnoringCase(const std::string& name)
{
    std::vector<std::string> matches;
    if (DIR* dir = opendir(".")) {
        while (const dirent* entry = readdir(dir))
            if (strcasecmp(entry->d_name, name.c_str()) == 0)
                matches.emplace_back(entry->d_name);
        closedir(dir);
    }
    return matches.size() == 1 ? matches.front() : std::string();
}

int OpenExisting(const std::string& name)
{
    int fd = OpenForWrite(name);
    if (fd == NoFile && errno == ENOENT) {
        std::string other = FindIgnoringCase(name);
        if (!other.empty())
            fd = OpenForWrite(other);
    }
    return fd;
}

// EAGAIN means someone else has the file open. Any other refusal (not our
// file, a file system without leases) leaves a lock between patchers.
bool TakeExclusiveUse(int fd)
{
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        return true;
    if (errno == EAGAIN)
        return false;
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Root may open a file without write bits; treat it as read-only anyway, as
// Windows does for an administrator.
bool IsWritableRegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName) : fileName_(fileName), handle_(NoFile)
{
    SurviveLeaseBreaks();
    int fd = OpenExisting(fileName);
    if (fd == NoFile)
        throw EFOpenError(fileName);
    struct stat info{};
    if (!TakeExclusiveUse(fd) || fstat(fd, &info) != 0 || !IsWritableRegularFile(info)) {
        close(fd);
        throw EFOpenError(fileName);
    }
    handle_ = fd;
    size_ = info.st_size;
}

TFileStream::~TFileStream()
{
    if (handle_ != NoFile)
        close(static_cast<int>(handle_));
}

void TFileStream::WriteByteAt(std::uint32_t offset, std::uint8_t value)
{
    if (pwrite(static_cast<int>(handle_), &value, 1, offset) != 1)
        throw EFWriteError(fileName_);
}

void TFileStream::Close()
{
    int fd = static_cast<int>(handle_);
    handle_ = NoFile;
    if (close(fd) != 0)
        throw EFWriteError(fileName_);
}
