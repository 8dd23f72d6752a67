// Starts a program from a console of its own, as cmd starts a windowed one
// at its prompt: the program gets no standard handles, only the console of
// the process that started it. Then prints what that console shows, one
// line of its screen a line, and the program's exit code, to this helper's
// own standard output, which the tests read.
// Usage: RunInConsole PROGRAM [ARGUMENTS]  (the rest of the line as given)
#include <windows.h>

#include <string>

namespace {

// The command line after this helper's own name.
const wchar_t* RestOfLine()
{
    const wchar_t* line = GetCommandLineW();
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"')
            quoted = !quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

void Print(HANDLE out, const std::wstring& text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size() - 1), &written, nullptr);
}

// The console's screen, each line without its trailing spaces, up to the
// cursor's line.
std::wstring ScreenText()
{
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info))
        return L"(no console screen)\n";
    std::wstring text;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, &row[0], info.dwSize.X, {0, y}, &read);
        row.resize(read);
        row.erase(row.find_last_not_of(L' ') + 1);
        if (y < info.dwCursorPosition.Y || !row.empty())
            text += row + L"\n";
    }
    CloseHandle(screen);
    return text;
}

}  // namespace

int main()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // A console of our own, whatever Wine gave us, that nothing else writes.
    FreeConsole();
    if (!AllocConsole()) {
        Print(out, L"no console\n");
        return 2;
    }
    std::wstring command = RestOfLine();
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;  // all three none
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process)) {
        Print(out, L"cannot start " + command + L"\n");
        return 2;
    }
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 3);
        Print(out, L"the program did not end\n");
        return 2;
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    Print(out, ScreenText() + L"exit code " + std::to_wstring(exitCode) + L"\n");
    return 0;
}
