// The command line on Windows: the wide one, split as every Windows program
// splits it.
#include "command_line.h"

#include "wide.h"

#include <windows.h>
#include <shellapi.h>

std::vector<std::string> ReadCommandLine()
{
    std::vector<std::string> words;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            words.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
    }
    return words;
}
