// Standard output and error on Linux, where terminals read UTF-8.
#include "kit/console.h"

#include "ansi.h"

#include "kit/errors.h"

#include <unistd.h>

#include <cerrno>

namespace {

// Whether the whole line was written.
bool WriteLine(int fd, const std::string& text)
{
    std::string line = Utf8FromAnsi(text) + "\n";
    for (std::size_t done = 0; done < line.size();) {
        ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void WriteOutputLine(const std::string& text)
{
    if (!WriteLine(STDOUT_FILENO, text))
        throw EOutputError();
}

void WriteErrorLine(const std::string& text) { (void)WriteLine(STDERR_FILENO, text); }
