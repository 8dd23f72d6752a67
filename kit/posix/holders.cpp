// The holders of a file, as /proc shows them. Nothing here stats a path or
// a descriptor of another process's with a sync: that asks the file's own
// file system, and one whose server has stopped answering (a dead NFS
// server, a dropped sshfs, a stopped FUSE daemon) keeps the call waiting in
// the kernel for good.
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
#include <string>

namespace {

struct TFileId {
    dev_t Device;
    ino_t Inode;
};

// Each entry of /proc/PID/fd leads to what that descriptor has open. statx
// follows the link straight to the file, not through its path, and with
// AT_STATX_DONT_SYNC takes the device and inode from what the kernel holds
// of the file: a FUSE, NFS or CIFS file system then asks its server nothing.
bool HasOpen(const std::string& process, const TFileId& file)
{
    DIR* fds = opendir((process + "/fd").c_str());
    if (!fds)
        return false;
    bool found = false;
    struct statx info{};
    while (const dirent* entry = readdir(fds))
        if (entry->d_name[0] != '.' &&
            statx(dirfd(fds), entry->d_name, AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_INO,
                  &info) == 0 &&
            makedev(info.stx_dev_major, info.stx_dev_minor) == file.Device &&
            info.stx_ino == file.Inode) {
            found = true;
            break;
        }
    closedir(fds);
    return found;
}

// A line of /proc/PID/maps: "START-END PERMS OFFSET MAJOR:MINOR INODE PATH".
bool MapsLineIs(const std::string& line, const TFileId& file)
{
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    return std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu", &major, &minor, &inode) == 3 &&
           inode == file.Inode && makedev(major, minor) == file.Device;
}

bool HasMapped(const std::string& process, const TFileId& file)
{
    std::ifstream maps(process + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (MapsLineIs(line, file))
            return true;
    return false;
}

// The file as maps shows it, read from a mapping of our own: a file system
// may show there another device than stat gives (btrfs's subvolumes), or
// the file beneath (overlayfs). Where it cannot be mapped, as stat gives it.
TFileId MappedAs(int fd, const TFileId& opened)
{
    void* mapping = mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED)
        return opened;
    TFileId mapped = opened;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    unsigned long long start = 0;
    while (std::getline(maps, line))
        if (std::sscanf(line.c_str(), "%llx-", &start) == 1 &&
            start == reinterpret_cast<std::uintptr_t>(mapping)) {
            unsigned major = 0, minor = 0;
            unsigned long long inode = 0;
            if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu", &major, &minor, &inode) == 3)
                mapped = {makedev(major, minor), static_cast<ino_t>(inode)};
            break;
        }
    munmap(mapping, 1);
    return mapped;
}

}  // namespace

bool IsHeldElsewhere(int fd)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return false;
    const TFileId opened{info.st_dev, info.st_ino};
    const TFileId mapped = MappedAs(fd, opened);
    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    const std::string self = std::to_string(getpid());
    bool found = false;
    while (const dirent* entry = readdir(proc)) {
        std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos || name == self)
            continue;
        std::string process = "/proc/" + name;
        if (HasOpen(process, opened) || HasMapped(process, mapped)) {
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
}
