// What both builds make of their command line besides a good folder (the
// dialog scenarios start them on one): a bad argument ends the program with
// an error box and exit code 2 before any dialog, and --help and --version
// print and end with 0; a start-up failure is shown and ends with 1; and
// the Linux program without a display.
#include "cases/desktop_suite.h"
#include "cases/dialog_case.h"
#include "cases/project_files.h"

#include "kit/errors.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <vector>

namespace {

struct TBadStart {
    const char* Name;
    // The words after the program's name; "%/" begins a path in an empty
    // folder, which is the working directory.
    std::vector<const char*> Words;
    const char* Text;  // "%s": the last word as given
    const char* OnlyOn = nullptr;  // the one build it is bad for; null: every build
    // The folder holds the fixture "ultra.exe" and a copy of it,
    // "ultra-old.exe", which must stay as they are; else it stays empty.
    bool WithFiles = false;
};

const TBadStart BadStarts[] = {
    {"MissingFolder", {"%/UltraHLE"}, "Cannot open folder %s."},
    {"MissingFile", {"%/UltraHLE/ultra.exe"}, "Cannot open folder %s."},
    {"TwoFolders", {"%/", "%/"}, "Cannot open more than one folder."},
    {"DoubleDashEndsTheOptions", {"--", "--version"}, "Cannot open folder %s."},
    // A path at the root there; on Windows the system's help switch.
    {"SystemHelpSwitchIsAFolderName", {"/?"}, "Cannot open folder %s.", "linux"},
    // Not taken for the ultra.exe beside it.
    {"OtherFile", {"%/ultra-old.exe"}, "Cannot patch %s: Padwright patches only a file named ultra.exe.",
     nullptr, true},
};

struct TCase {
    TBuild* Build;
    const TBadStart* Start;
};

void PrintTo(const TCase& each, std::ostream* out)
{
    *out << each.Build->Name() << " " << each.Start->Name;
}

// Watches the screen until `program` ends: whether the dialog showed at any
// moment while it ran.
bool DialogShowedWhileRunning(TSession& session, TChildProcess& program, TSeconds patience)
{
    bool showed = false;
    WaitUntil(
        [&] {
            showed = showed || !session.Desktop.WindowsTitled(DialogCaption).empty();
            return showed || !program.Running();
        },
        patience);
    return showed;
}

std::string Word(const TBuild& build, const fs::path& folder, const std::string& word)
{
    return word.rfind("%/", 0) == 0 ? build.PathArgument(folder / word.substr(2)) : word;
}

// Once the error box titled `title` is up, the program runs and shows no
// dialog beside it.
void ExpectNoDialogWhileItsBoxShows(TBuild& build, TSession& session, TChildProcess& program,
                                    const std::string& title)
{
    ASSERT_TRUE(WaitUntil([&] { return !session.Desktop.WindowsTitled(title).empty(); },
                          build.Patience()))
        << "no error box titled \"" << title << "\"; on screen: " << session.Desktop.Titles();
    EXPECT_TRUE(program.Running()) << "the program ended under its error box";
    EXPECT_TRUE(session.Desktop.WindowsTitled(DialogCaption).empty()) << "a dialog showed";
}

class BadArguments : public TDesktopSuite<TCase> {};

TEST_P(BadArguments, ShowErrorBoxAndEndWithTwo)
{
    auto [build, bad] = GetParam();
    if (build->Program().empty())
        GTEST_SKIP() << "no " << build->Name() << " program configured";
    ASSERT_TRUE(session_) << "no X server";
    TScratchDir folder;
    std::vector<std::string> words;
    for (const char* word : bad->Words)
        words.push_back(Word(*build, folder.Path(), word));
    const std::string fixture = FixtureBytes(FixtureSize);
    if (bad->WithFiles)
        for (const char* name : {"ultra.exe", "ultra-old.exe"})
            WriteFixture(folder.Path() / name, FixtureSize);
    build->Prepare(session_->Server.Display());
    TLaunch launch = build->Launch(build->Program(), session_->Server.Display(), words);
    launch.WorkingDirectory = folder.Path();
    launch.ErrorsToOutput = true;
    TChildProcess program(launch, true);
    std::string text = Format(bad->Text, words.back());

    ExpectNoDialogWhileItsBoxShows(*build, *session_, program, build->Title());
    ExpectOneErrorBox(*build, *session_, build->Title(), text);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(DialogShowedWhileRunning(*session_, program, build->Patience()))
        << "a dialog showed after the error box";
    std::optional<int> exitCode = program.WaitForExit(build->Patience());
    ASSERT_TRUE(exitCode) << "the program still runs after its error box";
    EXPECT_EQ(*exitCode, 2);
    if (bad->WithFiles) {
        for (const char* name : {"ultra.exe", "ultra-old.exe"})
            EXPECT_TRUE(ReadAll(folder.Path() / name) == fixture) << name << " changed";
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
            << "the program made a file";
    } else {
        EXPECT_TRUE(fs::is_empty(folder.Path())) << "the program made a file";
    }
    // The same line for a terminal (Wine passes its programs' standard error on).
    std::string output = program.ReadOutput();
    EXPECT_NE(output.find(text + (build == &LinuxBuild() ? "\n" : "\r\n")), std::string::npos)
        << output;
    session_->Desktop.SyncWithManager(build->Patience());
}

std::vector<TCase> AllBadStarts()
{
    std::vector<TCase> all;
    for (TBuild* build : {&LinuxBuild(), &WindowsBuild()})
        for (const TBadStart& start : BadStarts)
            if (!start.OnlyOn || std::string(start.OnlyOn) == build->Name())
                all.push_back({build, &start});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Builds, BadArguments, ::testing::ValuesIn(AllBadStarts()),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return std::string(info.param.Build->Name()) + "_" +
                                    info.param.Start->Name;
                         });

class StartFailure : public TDesktopSuite<TBuild*> {};

// A control that cannot be made at start: shown as a click's failure is,
// with its line for a terminal, and the end with exit code 1.
TEST_P(StartFailure, ShowsErrorBoxWritesLineAndEndsWithOne)
{
    TBuild& build = *GetParam();
    TTestProgram program = build.WithoutEditBoxes();
    if (build.Program().empty())
        GTEST_SKIP() << "no " << build.Name() << " program configured";
    ASSERT_TRUE(fs::is_regular_file(program.Program)) << program.Program << ": build it first";
    ASSERT_TRUE(session_) << "no X server";
    TScratchDir folder;
    WriteFixture(folder.Path() / TargetName, FixtureSize);  // so that no chooser asks first
    build.Prepare(session_->Server.Display());
    TLaunch launch = build.Launch(program.Program, session_->Server.Display());
    launch.WorkingDirectory = folder.Path();
    launch.ErrorsToOutput = true;
    TChildProcess started(launch, true);
    const std::string text = "Cannot create a control.";

    ExpectNoDialogWhileItsBoxShows(build, *session_, started, program.Title);
    ExpectOneErrorBox(build, *session_, program.Title, text);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(DialogShowedWhileRunning(*session_, started, build.Patience()))
        << "a dialog showed after the error box";
    std::optional<int> exitCode = started.WaitForExit(build.Patience());
    ASSERT_TRUE(exitCode) << "the program still runs after its error box";
    EXPECT_EQ(*exitCode, 1);
    std::string output = started.ReadOutput();
    EXPECT_NE(output.find(text + (&build == &LinuxBuild() ? "\n" : "\r\n")), std::string::npos)
        << output;
    session_->Desktop.SyncWithManager(build.Patience());
}

INSTANTIATE_TEST_SUITE_P(Builds, StartFailure, ::testing::Values(&LinuxBuild(), &WindowsBuild()),
                         [](const ::testing::TestParamInfo<TBuild*>& info) {
                             return std::string(info.param->Name());
                         });

// How the build ends a line that it writes into a pipe.
std::string LineEnd(const TBuild& build) { return &build == &LinuxBuild() ? "\n" : "\r\n"; }

class Options : public TDesktopSuite<TBuild*> {
protected:
    // The option's output and exit code, started where nothing may appear;
    // no dialog may show while it runs.
    // `program` (the build's own where empty) started with `arguments`.
    TRunResult Run(const std::vector<std::string>& arguments, const fs::path& program = {})
    {
        TBuild& build = *GetParam();
        build.Prepare(session_->Server.Display());
        TLaunch launch = build.Launch(program.empty() ? build.Program() : program,
                                      session_->Server.Display(), arguments);
        launch.WorkingDirectory = folder_.Path();
        TChildProcess running(launch, true);
        EXPECT_FALSE(DialogShowedWhileRunning(*session_, running, build.Patience())) << "a dialog showed";
        std::optional<int> exitCode = running.WaitForExit(build.Patience());
        EXPECT_TRUE(exitCode) << "the program still runs";
        EXPECT_TRUE(fs::is_empty(folder_.Path())) << "the program made a file";
        return {exitCode.value_or(-1), running.ReadOutput()};
    }

    void SetUp() override
    {
        if (GetParam()->Program().empty())
            GTEST_SKIP() << "no " << GetParam()->Name() << " program configured";
        ASSERT_TRUE(session_) << "no X server";
    }

    TScratchDir folder_;
};

TEST_P(Options, VersionPrintsTheProjectVersion)
{
    TRunResult version = Run({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // Its one line and nothing else: the usage names --version too.
    EXPECT_EQ(version.Output, "Padwright " PADWRIGHT_VERSION + LineEnd(*GetParam()));
}

TEST_P(Options, HelpPrintsTheUsage)
{
    TRunResult help = Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Output.rfind("Usage: " + GetParam()->Title() + " [FOLDER | FILE]", 0), 0u)
        << help.Output;
    // The option's own line, not "--version" anywhere.
    EXPECT_NE(help.Output.find(LineEnd(*GetParam()) + "  --version  show the version and exit" +
                               LineEnd(*GetParam())),
              std::string::npos)
        << help.Output;
    EXPECT_NE(help.Output.find(GetParam()->Title() + " --show [FOLDER | FILE]"), std::string::npos)
        << help.Output;
    EXPECT_NE(help.Output.find(GetParam()->Title() + " --set NAME=KEY [NAME=KEY ...] [FOLDER | FILE]"),
              std::string::npos)
        << help.Output;
}

INSTANTIATE_TEST_SUITE_P(Builds, Options, ::testing::Values(&LinuxBuild(), &WindowsBuild()),
                         [](const ::testing::TestParamInfo<TBuild*>& info) {
                             return std::string(info.param->Name());
                         });

// On Linux "/?" is a folder's name: a row of the bad arguments.
class WindowsOptions : public Options {};

TEST_P(WindowsOptions, SystemHelpSwitchIsHelp)
{
    TRunResult help = Run({"/?"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Output.rfind("Usage: " + GetParam()->Title() + " [FOLDER | FILE]", 0), 0u)
        << help.Output;
}

// Started at the prompt of a console program (cmd, PowerShell) with no
// standard handles of its own, its lines go to that console; the helper
// prints the console's screen and the program's exit code.
TEST_P(WindowsOptions, WriteToTheConsoleOfTheirStarter)
{
    struct {
        std::vector<std::string> Words;
        const char* Screen;
    } cases[] = {
        {{"--version"}, "Padwright " PADWRIGHT_VERSION "\nexit code 0\n"},
        {{"--help"}, "Usage: Padwright [FOLDER | FILE]\n"},
        // Standard error as well: a script's bad folder.
        {{"--show", "nowhere"}, "Cannot open folder nowhere.\nexit code 2\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {GetParam()->PathArgument(GetParam()->Program())};
        words.insert(words.end(), c.Words.begin(), c.Words.end());
        TRunResult run = Run(words, InProject(PADWRIGHT_WIN64_CONSOLE_RUNNER));
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_EQ(run.Output.rfind(c.Screen, 0), 0u) << c.Words.front() << ": " << run.Output;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowsOptions, ::testing::Values(&WindowsBuild()),
                         [](const ::testing::TestParamInfo<TBuild*>& info) {
                             return std::string(info.param->Name());
                         });

// The Linux program where there is no X display (DISPLAY unset, or naming
// one that nobody serves): what needs no display works, a bad argument
// keeps its exit code, and the failure to show a failure ends the program
// with that failure's line.
struct TWithoutDisplay {
    const char* Name;
    std::vector<std::string> Words;
    int ExitCode;
    const char* Line;  // at the start of the output; "%s": the last word
    const char* Display = nullptr;  // DISPLAY; null: unset
};

// No X server listens there: neither its socket nor its port (6000 + 4095).
const char UnservedDisplay[] = ":4095";

void PrintTo(const TWithoutDisplay& each, std::ostream* out) { *out << each.Name; }

const TWithoutDisplay WithoutDisplayCases[] = {
    {"Help", {"--help"}, 0, "Usage: padwright [FOLDER | FILE]\n"},
    {"Version", {"--version"}, 0, "Padwright " PADWRIGHT_VERSION "\n"},
    {"BadArgument", {"/no/such/folder"}, 2, "Cannot open folder %s.\n"},
    {"NoDialog", {}, 1, "Cannot open display.\n"},
    {"UnreachableDisplay", {}, 1, "Cannot open display :4095.\n", UnservedDisplay},
};

class LinuxWithoutDisplay : public ::testing::TestWithParam<TWithoutDisplay> {};

TEST_P(LinuxWithoutDisplay, EndsWithItsLineAndExitCode)
{
    const TWithoutDisplay& c = GetParam();
    TScratchDir folder;
    TLaunch launch = LinuxBuild().Launch(LinuxBuild().Program(), c.Display ? c.Display : "", c.Words);
    if (c.Display) {
        ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X4095")) << "an X server serves " << c.Display;
    } else {
        launch.Environment.erase("DISPLAY");
        launch.Unset = {"DISPLAY"};
    }
    launch.WorkingDirectory = folder.Path();
    launch.ErrorsToOutput = true;
    TRunResult run = RunToEnd(launch, LinuxBuild().Patience());
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    std::string line = Format(c.Line, c.Words.empty() ? "" : c.Words.back());
    EXPECT_EQ(run.Output.substr(0, line.size()), line) << run.Output;
    if (c.ExitCode != 0) {
        EXPECT_EQ(run.Output, line) << "one line, and nothing of GTK's";
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Cases, LinuxWithoutDisplay, ::testing::ValuesIn(WithoutDisplayCases),
                         [](const ::testing::TestParamInfo<TWithoutDisplay>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
