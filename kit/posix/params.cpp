// The command line on Linux, as the kernel keeps it for this process: each
// word ended by a zero byte. Read through C's stdio: a C++ file stream would
// set up the library's locales, which cost the program about 0.6 MiB of
// memory at start for this one read (see docs/benchmarks.md).
#include "command_line.h"

#include "kit/params.h"

#include <cstdio>

std::vector<std::string> ReadCommandLine()
{
    std::string all;
    if (std::FILE* file = std::fopen("/proc/self/cmdline", "rbe")) {  // e: close on exec
        for (int c; (c = std::getc(file)) != EOF;)
            all += static_cast<char>(c);
        std::fclose(file);
    }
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
