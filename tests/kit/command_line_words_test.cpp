// The layer splits the wide command line itself, to spare the program
// shell32: every line must come out in the very words CommandLineToArgvW
// gives, which the test asks for as the reference.
#include "command_line_words.h"
#include "wide.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Reference(const wchar_t* line)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(line, &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Utf8FromWide(words[i]));
    LocalFree(words);
    return out;
}

TEST(WordsOfCommandLine, AreThoseOfCommandLineToArgvW)
{
    const wchar_t* lines[] = {
        L"Padwright.exe",
        L"Padwright.exe   ",
        L"Padwright.exe C:\\Games\\UltraHLE",
        L"\"C:\\Program Files\\Padwright.exe\" \"C:\\Games\\Ultra HLE\\\"",
        L"\"C:\\a b\\Padwright.exe\"next \t word",
        L"C:\\a\"b\\Padwright.exe x",          // no quotes in an unquoted name
        L"p \"\" \"\"\"\" \"\"\"\"\"\" a\"\"b",  // runs of quotes, in and out of groups
        L"p \"a\"\"b\" \"a\"\"\"b\" a\"\"\"b c",
        L"p a\\\\b a\\\\\\\"b a\\\\\"b c\\\\ \"d\\\\\"",  // backslashes, before a quote or not
        L"p \\\"a \\\\\\\\\"b c\"",
        L"p \"open group to the end",
        L"p --version -- --help",
        L"p \x03a9 \x00e9mulateur \"\xd83d\xde00 x\"",  // beyond any ANSI code page
    };
    for (const wchar_t* line : lines)
        EXPECT_EQ(WordsOfCommandLine(line), Reference(line)) << Utf8FromWide(line);
}

}  // namespace
