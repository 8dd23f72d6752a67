#include "holders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Each entry of /proc/PID/fd leads to what that descriptor has open.
bool HasOpen(const std::string& process, const struct stat& file)
{
    DIR* fds = opendir((process + "/fd").c_str());
    if (!fds)
        return false;
    bool found = false;
    struct stat info{};
    while (const dirent* entry = readdir(fds))
        if (entry->d_name[0] != '.' && fstatat(dirfd(fds), entry->d_name, &info, 0) == 0 &&
            IsSameFile(info, file)) {
            found = true;
            break;
        }
    closedir(fds);
    return found;
}

// A line of /proc/PID/maps: "START-END PERMS OFFSET MAJOR:MINOR INODE PATH".
// Some file systems give stat a device other than the one maps shows, so
// a matching inode is also checked by the path.
bool MapsLineIs(const char* line, const struct stat& file)
{
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    int pathAt = 0;
    if (std::sscanf(line, "%*s %*s %*s %x:%x %llu %n", &major, &minor, &inode, &pathAt) < 3 ||
        inode != file.st_ino)
        return false;
    if (makedev(major, minor) == file.st_dev)
        return true;
    struct stat info{};
    return stat(line + pathAt, &info) == 0 && IsSameFile(info, file);
}

bool HasMapped(const std::string& process, const struct stat& file)
{
    std::ifstream maps(process + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (MapsLineIs(line.c_str(), file))
            return true;
    return false;
}

}  // namespace

bool IsHeldElsewhere(const struct stat& file)
{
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
        if (HasOpen(process, file) || HasMapped(process, file)) {
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
}
