// Standard output and error on Windows. A GUI program has them when its
// starter gave it some (a redirection, a pipe, Wine's terminal); otherwise
// it writes to the console of the program that started it, where that one
// has a console (cmd, PowerShell). A console takes wide text, which it shows
// in whatever code page it has; a file or pipe takes the ANSI bytes.
#include "kit/console.h"

#include "kit/errors.h"
#include "wide.h"

#include <windows.h>

namespace {

bool IsUsable(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

// The starter's console, attached once; nothing where it has none. Wine
// gives a windowed program its starter's console itself, so attaching is
// refused as done already (ERROR_ACCESS_DENIED): that console serves too.
HANDLE ParentConsole()
{
    static const auto console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

// Whether the whole line was written, or there was nowhere to write it.
bool WriteLine(DWORD stream, const std::string& text)
{
    HANDLE handle = GetStdHandle(stream);
    if (!IsUsable(handle))
        handle = ParentConsole();
    if (!IsUsable(handle))
        return true;
    std::string line = text + "\r\n";
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(handle, &mode)) {
        TWideText wide = WideFromAnsi(line);
        const auto length = static_cast<DWORD>(wide.size() - 1);
        return WriteConsoleW(handle, wide.data(), length, &written, nullptr) && written == length;
    }
    const auto length = static_cast<DWORD>(line.size());
    return WriteFile(handle, line.data(), length, &written, nullptr) && written == length;
}

}  // namespace

void WriteOutputLine(const std::string& text)
{
    if (!WriteLine(STD_OUTPUT_HANDLE, text))
        throw EOutputError();
}

void WriteErrorLine(const std::string& text) { (void)WriteLine(STD_ERROR_HANDLE, text); }
