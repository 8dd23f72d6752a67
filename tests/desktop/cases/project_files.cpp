#include "cases/project_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char Platform[] = "$PLATFORM";
// The loader's names for the platforms that the tests' libraries are built for.
const char* const Platforms[] = {"x86_64", "i686"};

// The folder of this process's copies, gone at its end: a folder of its own
// for each file copied, under the file's own name.
class TCopies {
public:
    TCopies()
    {
        char name[] = "/tmp/padwright-copies-XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
        path_ = name;
    }
    ~TCopies()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TCopies(const TCopies&) = delete;
    TCopies& operator=(const TCopies&) = delete;

    // Where the copy of `relative` is, or is to be; `tail` names it there.
    fs::path Of(const std::string& relative, const std::string& tail)
    {
        auto [known, added] = folders_.try_emplace(relative, std::to_string(folders_.size()));
        (void)added;
        return path_ / known->second / tail;
    }

private:
    fs::path path_;
    std::map<std::string, std::string> folders_;
};

TCopies& Copies()
{
    static TCopies copies;
    return copies;
}

std::string WithPlatform(std::string name, const char* platform)
{
    if (std::size_t at = name.find(Platform); at != std::string::npos)
        name.replace(at, sizeof Platform - 1, platform);
    return name;
}

// `relative`'s file, "$PLATFORM" made `platform`, copied to `copy`, the same
// made of it; unless it is there already.
void CopyOnce(const std::string& relative, const fs::path& copy, const char* platform)
{
    const fs::path to = WithPlatform(copy.string(), platform);
    if (fs::exists(to))
        return;
    fs::create_directories(to.parent_path());
    fs::copy_file(InProject(WithPlatform(relative, platform).c_str()), to);
}

}  // namespace

std::string InProject(const char* relative)
{
    if (!*relative)
        return "";
    // PADWRIGHT_PROJECT_FROM_PROGRAM: the project's folder from the
    // program's (for example ../../.. from build/linux/bin).
    static const fs::path project =
        (fs::read_symlink("/proc/self/exe").parent_path() / PADWRIGHT_PROJECT_FROM_PROGRAM)
            .lexically_normal();
    return (project / relative).string();
}

std::string CopyFromProject(const char* relative)
{
    std::string source = InProject(relative);
    if (source.empty() || !fs::is_regular_file(source))
        return source;
    const fs::path copy = Copies().Of(relative, fs::path(source).filename().string());
    CopyOnce(relative, copy, "");
    return copy.string();
}

std::string PreloadFromProject(const char* relative)
{
    const std::string name = relative;
    // The file's name, below "$PLATFORM/" where it is in a platform's folder.
    const std::size_t platform = name.find(Platform);
    if (platform == std::string::npos)
        return CopyFromProject(relative);
    const fs::path copy = Copies().Of(name, name.substr(platform));
    for (const char* each : Platforms)
        CopyOnce(name, copy, each);
    return copy.string();
}
