// The working directory on Linux.
#include "kit/folders.h"

#include "ansi.h"
#include "kit/errors.h"
#include "names.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder that holds the file `path` names.
std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/emu" the part before the slash is empty, which chdir refuses, so the root is named
    // outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> EnterFolderOf(const std::string& path)
{
    struct stat status{};
    if (stat(path.c_str(), &status) != 0)
        throw EFolderError(AnsiShownFromUtf8(path));
    const bool folder = S_ISDIR(status.st_mode);
    if (chdir((folder ? path : FolderOf(path)).c_str()) != 0)
        throw EFolderError(AnsiShownFromUtf8(path));
    if (folder)
        return std::nullopt;
    // A relative path no longer resolves after chdir, so only its last part is returned:
    // "games/emu" gives "emu".
    return path.substr(path.rfind('/') + 1);  // after no slash: from the start
}

bool HasFile(const std::string& name)
{
    struct stat status{};
    // An exact spelling wins even when it is a folder: no other case is then tried, and the answer
    // is false.
    std::string found = stat(name.c_str(), &status) == 0 ? name : FindIgnoringCase(name);
    return !found.empty() && stat(found.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
