// The holders of a file, as /proc shows them. Nothing here stats a path or
// a descriptor of another process's with a sync: that asks the file's own
// file system, and one whose server has stopped answering (a dead NFS
// server, a dropped sshfs, a stopped FUSE daemon) keeps the call waiting in
// the kernel for good.
//
// Its tests: tests/patch/holders_posix_test.cpp, through the patch, and
// tests/desktop/cases/stalled_mount_test.cpp, beside a mount whose FUSE
// daemon the tests stop, through --set and the dialog. The first wraps the
// calls that each loop of the search reads /proc with, readdir and fgets
// (and __fgets_chk, fgets's _FORTIFY_SOURCE form), to run memory out in the
// middle (tests/patch/search_out_of_memory.h): a loop that read another way
// (read(2), getline) would leave that test failing nothing, so change its
// wraps with it.
#include "holders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// A file as the kernel names it: its device's major and minor, its inode.
struct TFileId {
    unsigned Major;
    unsigned Minor;
    unsigned long long Inode;
};

bool operator==(const TFileId& a, const TFileId& b)
{
    return a.Major == b.Major && a.Minor == b.Minor && a.Inode == b.Inode;
}

// The two names of the file we hold, the same where stat and maps agree
// (ext4, tmpfs, FUSE; overlayfs on Linux 6.18). Where they differ, a
// holder's descriptor or mapping may show either:
// - btrfs: stat gives the subvolume's device, maps the file system's;
// - overlayfs on Debian 12's Linux 6.1: stat gives the overlay's device and
//   inode, maps those of the file beneath, as does a descriptor opened on
//   that file beneath the overlay.
// So each holder's descriptor and each mapping is compared with both. No
// other file has either name (no stat gives the device that btrfs shows in
// maps; the file beneath the overlay holds our bytes), but for one: btrfs's
// maps name says no subvolume, so another subvolume's file of the same
// inode, mapped, counts as a holder too. That refuses a patch, never lets
// one through.
struct TTarget {
    TFileId Opened;  // as fstat gives it
    TFileId Mapped;  // as maps shows our own mapping of it
    bool Is(const TFileId& file) const { return file == Opened || file == Mapped; }
};

struct TCloseDir {
    void operator()(DIR* dir) const { closedir(dir); }
};
using TDir = std::unique_ptr<DIR, TCloseDir>;

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A line of /proc/PID/maps: "START-END PERMS OFFSET MAJOR:MINOR INODE PATH",
// the addresses and the device in hex; a mapping of no file shows 00:00 0.
struct TMapsLine {
    unsigned long long Start;
    TFileId File;
};

std::optional<TMapsLine> ParseMapsLine(const char* line)
{
    TMapsLine parsed{};
    if (std::sscanf(line, "%llx-%*s %*s %*s %x:%x %llu", &parsed.Start,
                    &parsed.File.Major, &parsed.File.Minor, &parsed.File.Inode) != 4)
        return std::nullopt;
    return parsed;
}

// The first line of a maps file that `wanted` picks. Each line's start,
// which holds every field before the path, is read into a buffer of ours:
// no allocation can fail in the middle of the file (std::getline took a
// std::bad_alloc for the file's end, and the process for one that maps
// nothing).
template <class TWanted>
std::optional<TMapsLine> FindMapsLine(const std::string& maps, const TWanted& wanted)
{
    // Before the file, which closes first. stdio's own would be of the
    // 1 KiB that /proc gives as its block size: three times the reads.
    char buffer[8192];
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(maps.c_str(), "re"));
    if (!file)
        return std::nullopt;
    std::setvbuf(file.get(), buffer, _IOFBF, sizeof buffer);
    char part[256];
    bool atLineStart = true;
    while (std::fgets(part, sizeof part, file.get())) {
        const bool lineStart = atLineStart;
        atLineStart = std::strchr(part, '\n') != nullptr;
        if (!lineStart)
            continue;
        std::optional<TMapsLine> parsed = ParseMapsLine(part);
        if (parsed && wanted(*parsed))
            return parsed;
    }
    return std::nullopt;
}

// Each entry of /proc/PID/fd leads to what that descriptor has open. statx
// follows the link straight to the file, not through its path, and with
// AT_STATX_DONT_SYNC takes the device and inode from what the kernel holds
// of the file: a FUSE, NFS or CIFS file system then asks its server nothing.
bool HasOpen(const std::string& process, const TTarget& target)
{
    TDir fds(opendir((process + "/fd").c_str()));
    if (!fds)
        return false;
    struct statx info{};
    while (const dirent* entry = readdir(fds.get()))
        if (entry->d_name[0] != '.' &&
            statx(dirfd(fds.get()), entry->d_name, AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT,
                  STATX_INO, &info) == 0 &&
            target.Is({info.stx_dev_major, info.stx_dev_minor, info.stx_ino}))
            return true;
    return false;
}

bool HasMapped(const std::string& process, const TTarget& target)
{
    return FindMapsLine(process + "/maps",
                        [&](const TMapsLine& line) { return target.Is(line.File); })
        .has_value();
}

struct TUnmapPage {
    void operator()(void* page) const { munmap(page, 1); }
};

// The file as maps shows it, read from a mapping of our own. Where it
// cannot be mapped, as stat gives it.
TFileId MappedAs(int fd, const TFileId& opened)
{
    void* page = mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED)
        return opened;
    std::unique_ptr<void, TUnmapPage> mapping(page);
    const auto start = reinterpret_cast<std::uintptr_t>(page);
    std::optional<TMapsLine> line = FindMapsLine(
        "/proc/self/maps", [&](const TMapsLine& each) { return each.Start == start; });
    return line ? line->File : opened;
}

}  // namespace

bool IsHeldElsewhere(int fd)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return false;
    const TFileId opened{major(info.st_dev), minor(info.st_dev), info.st_ino};
    const TTarget target{opened, MappedAs(fd, opened)};
    TDir proc(opendir("/proc"));
    if (!proc)
        return false;
    const std::string self = std::to_string(getpid());
    while (const dirent* entry = readdir(proc.get())) {
        std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos || name == self)
            continue;
        std::string process = "/proc/" + name;
        if (HasOpen(process, target) || HasMapped(process, target))
            return true;
    }
    return false;
}
