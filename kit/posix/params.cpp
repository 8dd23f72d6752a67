// The command line on Linux, as the kernel keeps it for this process: each
// word ended by a zero byte.
#include "command_line.h"

#include "kit/params.h"

#include <fstream>
#include <iterator>

std::vector<std::string> ReadCommandLine()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\0', at);
        if (end == std::string::npos)
            end = all.size();
        words.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// "/?" is a path here, as any other.
bool IsSystemHelpSwitch(const std::string&) { return false; }
