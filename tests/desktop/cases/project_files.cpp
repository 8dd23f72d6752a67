#include "cases/project_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char Platform[] = "$PLATFORM";
// The loader's names for the platforms that the tests' libraries are built for.
const char* const Platforms[] = {"x86_64", "i686"};

// The folder of this process's copies, gone at its end.
class TPreloadFolder {
public:
    TPreloadFolder()
    {
        char name[] = "/tmp/padwright-preload-XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
        path_ = name;
    }
    ~TPreloadFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TPreloadFolder(const TPreloadFolder&) = delete;
    TPreloadFolder& operator=(const TPreloadFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// `relative`'s file, "$PLATFORM" made `platform`, copied to `copy`'s place in
// `folder`, "$PLATFORM" made the same.
void CopyInto(const fs::path& folder, std::string relative, std::string copy, const char* platform)
{
    for (std::string* name : {&relative, &copy})
        if (std::size_t at = name->find(Platform); at != std::string::npos)
            name->replace(at, sizeof Platform - 1, platform);
    fs::create_directories((folder / copy).parent_path());
    fs::copy_file(InProject(relative.c_str()), folder / copy);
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

std::string PreloadFromProject(const char* relative)
{
    static const TPreloadFolder folder;
    static std::set<std::string> copied;
    const std::string name = relative;
    // The file's name, below "$PLATFORM/" where it is in a platform's folder.
    const std::size_t platform = name.find(Platform);
    const std::string copy =
        platform == std::string::npos ? fs::path(name).filename().string() : name.substr(platform);
    if (!copied.count(name)) {
        if (platform == std::string::npos)
            CopyInto(folder.Path(), name, copy, "");
        else
            for (const char* each : Platforms)
                CopyInto(folder.Path(), name, copy, each);
        copied.insert(name);
    }
    return (folder.Path() / copy).string();
}
