// Standard output and error on Windows. A GUI program has them only when its
// starter gave it some (a redirection, or Wine's terminal).
#include "kit/console.h"

#include <windows.h>

namespace {

void WriteLine(DWORD stream, const std::string& text)
{
    HANDLE handle = GetStdHandle(stream);
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return;
    std::string line = text + "\r\n";
    DWORD written = 0;
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

void WriteOutputLine(const std::string& text) { WriteLine(STD_OUTPUT_HANDLE, text); }

void WriteErrorLine(const std::string& text) { WriteLine(STD_ERROR_HANDLE, text); }
