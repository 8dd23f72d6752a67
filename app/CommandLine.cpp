#include "CommandLine.h"
#include "EmulatorFolder.h"
#include "ScriptKeys.h"

#include "kit/application.h"
#include "kit/code_page.h"
#include "kit/console.h"
#include "kit/errors.h"
#include "kit/folders.h"
#include "kit/params.h"
#include "kit/rules.h"

#include "patch/PatchSites.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

const int Failed = 1;
const int BadArgument = 2;
const char STooManyFolders[] = "Cannot open more than one folder";
const char SShowOrSet[] = "Cannot show and set the keys at once";
const char SNotTheTarget[] = "Cannot patch %s: Padwright patches only a file named ";

// After the program's name as its title has it: "Usage: Padwright ...".
const char* const UsageLines[] = {
    " [FOLDER | FILE]",
    " --show [FOLDER | FILE]",
    " --set NAME=KEY [NAME=KEY ...] [FOLDER | FILE]",
};

const char* const HelpLines[] = {
    "Sets the keyboard keys of the UltraHLE emulator: Patch writes the keys of",
    "the dialog into ultra.exe in FOLDER, into FILE (the emulator's ultra.exe,",
    "in any case), or without either into the current folder's; where that has",
    "no ultra.exe, it first asks for the emulator's folder.",
    "",
    "  --show     print the keys of ultra.exe, one input a line, and exit",
    "  --set      write the keys given, keep the others, and exit: each NAME=KEY",
    "             a word, NAME a label in any case (\"Left C\", leftc), KEY one",
    "             character or a byte as 0xNN; a word with / or \\ before its =",
    "             is a path",
    "  --help     show this help and exit",
    "  --version  show the version and exit",
    "",
    "In a batch file:   Padwright.exe --set Start=S \"Left C\"=0x46 \"%~dp0\"",
    "In a shell script: padwright --set a=Q leftc=G \"$HOME/UltraHLE\"",
};

// What --help and --version print is all they do: a line lost is a failure.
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

// --help or --version, and its failure to print told on standard error.
int Printed(int (*print)())
{
    try {
        return print();
    } catch (const Exception& failure) {
        return ReportToScript(failure, Failed);
    }
}

struct TWords {
    bool Show = false;
    bool Set = false;
    std::vector<std::string> Settings;  // NAME=KEY
    std::string Path;  // the first of them
    int Paths = 0;
};

// Whether `name` is the target's name, in any case.
bool IsTargetName(const std::string& name)
{
    const std::string target = TargetFileName;
    return name.size() == target.size() &&
           std::equal(name.begin(), name.end(), target.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// The one folder named, if any, or the folder of the target named. Another
// file is refused, not taken for the ultra.exe beside it.
void EnterFolderNamed(const TWords& words)
{
    if (words.Paths > 1)
        throw Exception(STooManyFolders);
    if (words.Paths == 0)
        return;
    std::optional<std::string> file = EnterFolderOf(words.Path);
    if (file && !IsTargetName(*file))
        throw Exception(Format(SNotTheTarget, CodePageText(words.Path)) + TargetFileName);
}

// After --set, a word with "=" is a NAME=KEY wherever it stands, unless a
// "/" or "\" comes before its "=": no input's name holds one, and a path
// may ("C:\Games\a=b", "./a=b").
bool IsSetting(const std::string& word)
{
    std::size_t equals = word.find('=');
    return equals != std::string::npos && word.find_first_of("/\\") > equals;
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
    for (int i = 1, count = ParamCount(); i <= count; ++i) {
        std::string word = ParamStr(i);
        if (options && words.Set && IsSetting(word))
            words.Settings.push_back(std::move(word));
        else if (options && word == "--")
            options = false;
        else if (options && (word == "--help" || IsSystemHelpSwitch(word)))
            return Printed(PrintHelp);
        else if (options && word == "--version")
            return Printed(PrintVersion);
        else if (options && word == "--show")
            words.Show = true;
        else if (options && word == "--set")
            words.Set = true;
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
