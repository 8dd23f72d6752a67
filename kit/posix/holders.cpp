// The holders of a file, as /proc shows them. Nothing here stats a path or
// a descriptor of another process's with a sync: that asks the file's own
// file system. One whose server has stopped answering (a dead NFS server, a
// dropped sshfs, a stopped FUSE daemon) would keep the call waiting in the
// kernel for good.
#include "holders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

struct TFileId {
    dev_t Device;
    ino_t Inode;

    bool operator==(const TFileId& other) const
    {
        return Device == other.Device && Inode == other.Inode;
    }
};

// The file as fstat gives it, and as /proc/PID/maps shows it: a file system
// may show another device there (btrfs's subvolumes), or the file beneath
// (overlayfs). A holder's descriptor or mapping may show either.
struct TIdentities {
    TFileId Opened;
    TFileId Mapped;

    bool Are(const TFileId& file) const { return file == Opened || file == Mapped; }
};

struct TDirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using TDir = std::unique_ptr<DIR, TDirCloser>;

// One page of the file mapped, unmapped when it goes.
class TMapping {
public:
    explicit TMapping(int fd) : address_(mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0)) {}
    ~TMapping()
    {
        if (address_ != MAP_FAILED)
            munmap(address_, 1);
    }
    TMapping(const TMapping&) = delete;
    TMapping& operator=(const TMapping&) = delete;

    bool Made() const { return address_ != MAP_FAILED; }
    std::uintptr_t Address() const { return reinterpret_cast<std::uintptr_t>(address_); }

private:
    void* address_;
};

// A line of /proc/PID/maps: "START-END PERMS OFFSET MAJOR:MINOR INODE PATH".
struct TMapsLine {
    std::uintptr_t Start;
    TFileId File;
};

std::optional<TMapsLine> ParsedMapsLine(const std::string& line)
{
    unsigned long long start = 0, inode = 0;
    unsigned major = 0, minor = 0;
    if (std::sscanf(line.c_str(), "%llx-%*s %*s %*s %x:%x %llu", &start, &major, &minor, &inode) != 4)
        return std::nullopt;
    return TMapsLine{static_cast<std::uintptr_t>(start),
                     {makedev(major, minor), static_cast<ino_t>(inode)}};
}

// Each entry of /proc/PID/fd leads to what that descriptor has open. statx
// follows the link straight to the file, not through its path. With
// AT_STATX_DONT_SYNC it takes the device and inode from what the kernel
// holds of the file: a FUSE, NFS or CIFS file system then asks its server
// nothing.
bool HasOpen(const std::string& process, const TIdentities& file)
{
    TDir fds(opendir((process + "/fd").c_str()));
    if (!fds)
        return false;
    struct statx info{};
    while (const dirent* entry = readdir(fds.get()))
        if (entry->d_name[0] != '.' &&
            statx(dirfd(fds.get()), entry->d_name, AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_INO,
                  &info) == 0 &&
            file.Are({makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino}))
            return true;
    return false;
}

bool HasMapped(const std::string& process, const TIdentities& file)
{
    std::ifstream maps(process + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (auto parsed = ParsedMapsLine(line); parsed && file.Are(parsed->File))
            return true;
    return false;
}

// The file as maps shows it, read from a mapping of our own; where it
// cannot be mapped, as fstat gives it.
TFileId MappedAs(int fd, const TFileId& opened)
{
    TMapping mapping(fd);
    if (!mapping.Made())
        return opened;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (auto parsed = ParsedMapsLine(line); parsed && parsed->Start == mapping.Address())
            return parsed->File;
    return opened;
}

}  // namespace

bool IsHeldElsewhere(int fd)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return false;
    const TFileId opened{info.st_dev, info.st_ino};
    const TIdentities file{opened, MappedAs(fd, opened)};
    TDir proc(opendir("/proc"));
    if (!proc)
        return false;
    const std::string self = std::to_string(getpid());
    while (const dirent* entry = readdir(proc.get())) {
        std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos || name == self)
            continue;
        std::string process = "/proc/" + name;
        if (HasOpen(process, file) || HasMapped(process, file))
            return true;
    }
    return false;
}
