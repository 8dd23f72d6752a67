// The Windows command line as a starter writes it, passed to CreateProcessW
// literally: what the kit splits it into, and the folder it enters. The
// probe beside this program prints both.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    wide.data(), static_cast<int>(wide.size())));
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

std::wstring Replaced(std::wstring text, const std::wstring& mark, const std::wstring& by)
{
    for (std::size_t at = text.find(mark); at != std::wstring::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

// The longest path that Windows knows: the build's folder may pass MAX_PATH.
const DWORD LongestPath = 32767;

std::wstring Beside(const wchar_t* name)
{
    std::wstring path(LongestPath + 1, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), LongestPath + 1));
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

// What `probe` prints for `arguments`, given after its name as `program`
// writes it (empty: its path in quotes). CreateProcessW starts the probe by
// its path whatever the line calls it, as cmd does once it has found it.
std::string Probe(const std::wstring& probe, const std::wstring& arguments, const std::wstring& program)
{
    std::wstring line = (program.empty() ? L"\"" + probe + L"\"" : program) + L" " + arguments;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return "(no pipe)";
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessW(probe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string output;
    char buffer[4096];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        output.append(buffer, got);
    CloseHandle(readEnd);
    if (!started)
        return "(not started)";
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return output;
}

struct TLineCase {
    const char* Name;
    const wchar_t* Arguments;  // %T: a scratch folder, %U: a share's folder
    const char* Printed;
    const wchar_t* Program = L"";  // the program's name as written; empty: its path in quotes
};

const TLineCase LineCases[] = {
    {"Plain", L"%T\\UltraHLE", "word %T\\UltraHLE\nfolder %T\\UltraHLE\n"},
    {"QuotedWithSpaces", L"\"%T\\Emu dir\"", "word %T\\Emu dir\nfolder %T\\Emu dir\n"},
    {"QuotedWithFinalBackslash", L"\"%T\\Emu dir\\\"", "word %T\\Emu dir\\\nfolder %T\\Emu dir\n"},
    {"DriveRoot", L"\"C:\\\"", "word C:\\\nfolder C:\\\n"},
    {"Unc", L"\"%U\\\"", "word %U\\\nfolder %U\n"},
    {"TwoPathsWithFinalBackslashes", L"\"%T\\Emu dir\\\" \"%T\\UltraHLE\\\"",
     "word %T\\Emu dir\\\nword %T\\UltraHLE\\\n"},
    {"HelpSwitch", L"/?", "word /?\nhelp\n"},
    {"MissingFolderNamedAsGiven", L"\"%T\\None\\\"",
     "word %T\\None\\\nerror Cannot open folder %T\\None\\\n"},
    // A program name quoted only in part, as typed in cmd:
    // "C:\Games\Emu dir"\Padwright.exe.
    {"ProgramNameQuotedInPart", L"%T\\UltraHLE", "word %T\\UltraHLE\nfolder %T\\UltraHLE\n",
     L"\"%T\\Emu dir\"\\CommandLineProbe.exe"},
    {"ProgramNameQuotedInPartAlone", L"", "", L"\"%T\\Emu dir\"\\CommandLineProbe.exe"},
    {"ProgramNameQuotedTwiceInPart", L"\"%T\\Emu dir\"", "word %T\\Emu dir\nfolder %T\\Emu dir\n",
     L"\"%T\"\\\"Emu dir\"\\CommandLineProbe.exe"},
    // The rules of every Windows program, where ours changes nothing.
    {"EscapedQuotesAndDoubledQuotes", L"a\\\"b \"c\"\"d\" \"e f\"g h\\\\i \\\\\"j k\"",
     "word a\"b\nword c\"d\nword e fg\nword h\\\\i\nword \\j k\n"},
};

void PrintTo(const TLineCase& each, std::ostream* out) { *out << each.Name; }

class CommandLine : public ::testing::TestWithParam<TLineCase> {
protected:
    static void SetUpTestSuite()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        scratch_ = std::wstring(temp) + L"padwright-command-line-" + std::to_wstring(GetCurrentProcessId());
        for (const wchar_t* folder : {L"", L"\\UltraHLE", L"\\Emu dir"})
            CreateDirectoryW((scratch_ + folder).c_str(), nullptr);
        // Started from a copy there: CreateProcessW starts no program whose
        // path passes MAX_PATH, as the build's may; the copy's source is
        // named by its long form.
        CopyFileW((L"\\\\?\\" + Beside(L"CommandLineProbe.exe")).c_str(), ProbeCopy().c_str(), FALSE);
        // Wine reaches \\server\share through a folder of its prefix:
        // dosdevices\unc\server\share.
        std::wstring prefix(LongestPath + 1, L'\0');
        if (DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix.data(), LongestPath + 1);
            length && length <= LongestPath) {
            prefix.resize(length);
            std::wstring unc = L"Z:" + Replaced(prefix, L"/", L"\\") + L"\\dosdevices\\unc";
            for (const wchar_t* folder : {L"", L"\\padwright-test", L"\\padwright-test\\share",
                                          L"\\padwright-test\\share\\UltraHLE"})
                CreateDirectoryW((unc + folder).c_str(), nullptr);
        }
    }

    static std::wstring ProbeCopy() { return scratch_ + L"\\CommandLineProbe.exe"; }

    static std::wstring Filled(const std::wstring& text)
    {
        return Replaced(Replaced(text, L"%T", scratch_), L"%U", L"\\\\padwright-test\\share\\UltraHLE");
    }

    static inline std::wstring scratch_;
};

TEST_P(CommandLine, SplitsAndEntersTheFolderMeant)
{
    const TLineCase& c = GetParam();
    EXPECT_EQ(Probe(ProbeCopy(), Filled(c.Arguments), Filled(c.Program)), Utf8(Filled(Wide(c.Printed))));
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandLine, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<TLineCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
