// The command line on Linux, as the kernel keeps it for this process: each
// word ended by a zero byte. Read with plain system calls: a file stream
// would set up the C++ library's locales, which cost the program about
// 0.6 MiB of memory at start for this one read (see docs/benchmarks.md).
#include "command_line.h"

#include <fcntl.h>
#include <unistd.h>

std::vector<std::string> ReadCommandLine()
{
    std::string all;
    int file = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;)
            all.append(buffer, static_cast<std::size_t>(n));
        close(file);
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
