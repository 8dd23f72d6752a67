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
#include <utility>
#include <vector>

namespace {

const int Failed = 1;
const int BadArgument = 2;
const char STooManyFolders[] = "Cannot open more than one folder";
const char SShowOrSet[] = "Cannot show and set the keys at once";

// After the program's name as its title has it: "Usage: Padwright ...".
const char* const UsageLines[] = {
    " [FOLDER | FILE]",
    " --show [FOLDER | FILE]",
    " --set NAME=KEY [NAME=KEY ...] [FOLDER | FILE]",
};

const char* const HelpLines[] = {
    "Sets the keyboard keys of the UltraHLE emulator: Patch writes the keys of",
    "the dialog into ultra.exe in FOLDER, in the folder of FILE (the emulator's",
    "ultra.exe, say), or without either in the current folder; where that has",
    "no ultra.exe, it first asks for the emulator's folder.",
    "",
    "  --show     print the keys of ultra.exe, one input a line, and exit",
    "  --set      write the keys given, keep the others, and exit: each NAME=KEY",
    "             a word, NAME a label in any case (\"Left C\", leftc), KEY one",
    "             character or a byte as 0xNN; the first word without = ends them",
    "  --help     show this help and exit",
    "  --version  show the version and exit",
    "",
    "In a batch file:   Padwright.exe --set Start=S \"Left C\"=0x46 \"%~dp0\"",
    "In a shell script: padwright --set a=Q leftc=G \"$HOME/UltraHLE\"",
};

int PrintHelp()
{
    const char* lead = "Usage: ";
    for (const char* usage : UsageLines) {
        WriteOutputLine(lead + Application->Title() + usage);
        lead = "       ";
    }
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

struct TWords {
    bool Show = false;
    bool Set = false;
    std::vector<std::string> Settings;  // NAME=KEY
    std::string Path;  // the first of them
    int Paths = 0;
};

// The one folder named, if any.
void EnterFolderNamed(const TWords& words)
{
    if (words.Paths > 1)
        throw Exception(STooManyFolders);
    if (words.Paths == 1)
        EnterFolderOf(words.Path);
}

// --show or --set: every argument is checked before ultra.exe is opened.
int RunForScript(const TWords& words)
{
    TKeyChanges changes;
    try {
        if (words.Show && words.Set)
            throw Exception(SShowOrSet);
        if (words.Set)
            changes = KeyChangesFrom(words.Settings);
        EnterFolderNamed(words);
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
            words.Settings.push_back(std::move(word));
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
        else if (++words.Paths == 1)
            words.Path = word;
    }
    if (words.Show || words.Set)
        return RunForScript(words);
    // Asked outside the argument's handling: a chooser that cannot be shown
    // (no display) is a failure at start, not a bad argument.
    if (words.Paths == 0) {
        std::optional<std::string> chosen = AskForEmulatorFolder();
        if (!chosen)
            return std::nullopt;
        words.Path = *chosen;
        words.Paths = 1;
    }
    try {
        EnterFolderNamed(words);
    } catch (const Exception& failure) {
        return ShowBadArgument(failure);
    }
    return std::nullopt;
}
