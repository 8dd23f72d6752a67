/*
 * Gathers all matches in the working directory before answering, since a second one voids the
 * first; a directory that cannot be opened counts as no match.
 */
#include "names.h"

#include <dirent.h>
#include <strings.h>

#include <vector>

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
