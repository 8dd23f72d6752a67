#include "CommandLine.h"
#include "EmulatorFolder.h"

#include "kit/application.h"
#include "kit/console.h"
#include "kit/errors.h"
#include "kit/folders.h"
#include "kit/params.h"
#include "kit/rules.h"

#include <string>

namespace {

const int BadArgument = 2;
const char STooManyFolders[] = "Cannot open more than one folder";

// Below the usage line, which names the program as its title does.
const char* const HelpLines[] = {
    "Sets the keyboard keys of the UltraHLE emulator: Patch writes the keys of",
    "the dialog into ultra.exe in FOLDER, in the folder of FILE (the emulator's",
    "ultra.exe, say), or without either in the current folder; where that has",
    "no ultra.exe, it first asks for the emulator's folder.",
    "",
    "  --help     show this help and exit",
    "  --version  show the version and exit",
};

int PrintHelp()
{
    WriteOutputLine("Usage: " + Application->Title() + " [FOLDER | FILE]");
    for (const char* line : HelpLines)
        WriteOutputLine(line);
    return 0;
}

int PrintVersion()
{
    WriteOutputLine("Padwright " PADWRIGHT_VERSION);
    return 0;
}

// Shown as every failure is; a terminal's user reads it there as well.
int ShowBadArgument(const Exception& failure)
{
    return Application->ShowFatalException(failure, BadArgument);
}

}  // namespace

std::optional<int> TakeCommandLine()
{
    std::string path;
    int paths = 0;
    bool options = true;
    for (int i = 1, count = ParamCount(); i <= count; ++i) {
        std::string word = ParamStr(i);
        if (options && word == "--")
            options = false;
        else if (options && (word == "--help" || IsSystemHelpSwitch(word)))
            return PrintHelp();
        else if (options && word == "--version")
            return PrintVersion();
        else if (++paths == 1)
            path = word;
    }
    // Asked outside the argument's handling: a chooser that cannot be shown
    // (no display) is a failure at start, not a bad argument.
    if (paths == 0) {
        std::optional<std::string> chosen = AskForEmulatorFolder();
        if (!chosen)
            return std::nullopt;
        path = *chosen;
        paths = 1;
    }
    try {
        if (paths > 1)
            throw Exception(STooManyFolders);
        EnterFolderOf(path);
    } catch (const Exception& failure) {
        return ShowBadArgument(failure);
    }
    return std::nullopt;
}
