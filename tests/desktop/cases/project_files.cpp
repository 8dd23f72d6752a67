#include "cases/project_files.h"

#include <filesystem>

namespace fs = std::filesystem;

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
