// Standard output and error on Linux, where terminals read UTF-8.
#include "kit/console.h"

#include "ansi.h"

#include <unistd.h>

namespace {

void WriteLine(int fd, const std::string& text)
{
    std::string line = Utf8FromAnsi(text) + "\n";
    for (std::size_t done = 0; done < line.size();) {
        ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n <= 0)
            return;  // nobody reads it: nothing to do about that
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

void WriteOutputLine(const std::string& text) { WriteLine(STDOUT_FILENO, text); }

void WriteErrorLine(const std::string& text) { WriteLine(STDERR_FILENO, text); }
