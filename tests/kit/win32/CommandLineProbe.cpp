// Prints what the kit makes of this program's command line, one line each
// (UTF-8): "word W" for every argument; then, for a single argument, "help"
// when it is the system's help switch, else "folder F" with the working
// directory after entering the folder it names, or "error E".
#include "kit/errors.h"
#include "kit/folders.h"
#include "kit/params.h"
#include "wide.h"

#include <windows.h>

#include <string>

namespace {

void Print(const std::string& line)
{
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::string WorkingDirectory()
{
    TWideText folder(GetCurrentDirectoryW(0, nullptr) + 1, L'\0');
    GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    return Utf8FromWide(folder.data());
}

}  // namespace

int main()
{
    for (int i = 1; i <= ParamCount(); ++i)
        Print("word " + ParamStr(i));
    if (ParamCount() != 1)
        return 0;
    if (IsSystemHelpSwitch(ParamStr(1))) {
        Print("help");
        return 0;
    }
    try {
        EnterFolderOf(ParamStr(1));
        Print("folder " + WorkingDirectory());
    } catch (const Exception& failure) {
        Print("error " + failure.Message());
    }
    return 0;
}
