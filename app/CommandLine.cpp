#include "CommandLine.h"
#include "EmulatorFolder.h"
#include "ScriptKeys.h"

#include "kit/application.h"
#include "kit/console.h"
#include "kit/errors.h"
#include "kit/folders.h"
#include "kit/params.h"
#include "kit/rules.h"

#include <string>
#include <vector>

namespace {

const int Failed = 1;
const int BadArgument = 2;
const char STooManyFolders[] = "Cannot open more than one folder";
const char SShowOrSet[] = "Cannot show and set the keys at once";

// Below the usage lines, which name the program as its title does.
const char* const HelpLines[] = {
    "Sets the keyboard keys of the UltraHLE emulator: Patch writes the keys of",
    "the dialog into ultra.exe in FOLDER, in the folder of FILE (the emulator's",
    "ultra.exe, say), or without either in the current folder; where that has",
    "no ultra.exe, it first asks for the emulator's folder.",
    "",
    "Without the dialog, and without asking for a folder: --show prints the",
    "keys that ultra.exe holds, one input a line; --set writes the keys given",
    "in one patch and keeps the others as they are. Each NAME=KEY is a word of",
    "its own (quote one with a space); the first word without \"=\" ends them.",
    "NAME is an input as the dialog labels it (Start, A, B, Z, Left C, Up C,",
    "Down C, Right C, L, R), in any case, with or without its space; KEY is one",
    "character, or a byte written as 0xNN (0x00 for an empty box).",
    "",
    "  --show     print the keys of ultra.exe and exit",
    "  --set      write the keys NAME=KEY ... into ultra.exe and exit",
    "  --help     show this help and exit",
    "  --version  show the version and exit",
    "",
    "Examples:",
    "  in a batch file:   Padwright.exe --set Start=S \"Left C\"=0x46 \"%~dp0\"",
    "  in a shell script: padwright --set a=Q leftc=G \"$HOME/UltraHLE\"",
};

int PrintHelp()
{
    const std::string& name = Application->Title();
    WriteOutputLine("Usage: " + name + " [FOLDER | FILE]");
    WriteOutputLine("       " + name + " --show [FOLDER | FILE]");
    WriteOutputLine("       " + name + " --set NAME=KEY [NAME=KEY ...] [FOLDER | FILE]");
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

// A script's user reads a failure in the terminal or the script's log, and
// no box waits for anyone.
int ReportToScript(const Exception& failure, int exitCode)
{
    WriteErrorLine(ErrorBoxText(failure.Message()));
    return exitCode;
}

// The one folder named, if any.
void EnterFolderNamed(const std::vector<std::string>& paths)
{
    if (paths.size() > 1)
        throw Exception(STooManyFolders);
    if (!paths.empty())
        EnterFolderOf(paths.front());
}

struct TWords {
    bool Show = false;
    bool Set = false;
    std::vector<std::string> Settings;  // NAME=KEY
    std::vector<std::string> Paths;
};

// --show or --set: every argument is checked before ultra.exe is opened.
int RunForScript(const TWords& words)
{
    TKeyChanges changes;
    try {
        if (words.Show && words.Set)
            throw Exception(SShowOrSet);
        if (words.Set)
            changes = KeyChangesFrom(words.Settings);
        EnterFolderNamed(words.Paths);
    } catch (const Exception& failure) {
        return ReportToScript(failure, BadArgument);
    }
    try {
        if (words.Set)
            PatchSomeKeys(changes);
        else
            ShowKeys();
    } catch (const Exception& failure) {
        return ReportToScript(failure, Failed);
    }
    return 0;
}

}  // namespace

std::optional<int> TakeCommandLine()
{
    TWords words;
    bool options = true;
    bool settings = false;  // after --set, until a word without "="
    for (int i = 1, count = ParamCount(); i <= count; ++i) {
        std::string word = ParamStr(i);
        settings = settings && options && word.find('=') != std::string::npos;
        if (settings)
            words.Settings.push_back(word);
        else if (options && word == "--")
            options = false;
        else if (options && (word == "--help" || IsSystemHelpSwitch(word)))
            return PrintHelp();
        else if (options && word == "--version")
            return PrintVersion();
        else if (options && word == "--show")
            words.Show = true;
        else if (options && word == "--set")
            words.Set = settings = true;
        else
            words.Paths.push_back(word);
    }
    if (words.Show || words.Set)
        return RunForScript(words);
    // Asked outside the argument's handling: a chooser that cannot be shown
    // (no display) is a failure at start, not a bad argument.
    if (words.Paths.empty()) {
        std::optional<std::string> chosen = AskForEmulatorFolder();
        if (!chosen)
            return std::nullopt;
        words.Paths.push_back(*chosen);
    }
    try {
        EnterFolderNamed(words.Paths);
    } catch (const Exception& failure) {
        return ShowBadArgument(failure);
    }
    return std::nullopt;
}
