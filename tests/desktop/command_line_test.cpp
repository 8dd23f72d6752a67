// What both builds make of their command line besides a good folder (the
// dialog scenarios start them on one): a bad argument ends the program with
// an error box and exit code 2 before any dialog, and --help and --version
// print and end with 0; a start-up failure is shown and ends with 1; and
// the Linux program without a display.
#include "desktop_suite.h"
#include "dialog_case.h"

#include "kit/errors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct TBadStart {
    const char* Name;
    // The words after the program's name; "%/" begins a path in an empty
    // folder, which is the working directory.
    std::vector<const char*> Words;
    const char* Text;  // "%s": the last word as given
};

const TBadStart BadStarts[] = {
    {"MissingFolder", {"%/UltraHLE"}, "Cannot open folder %s."},
    {"MissingFile", {"%/UltraHLE/ultra.exe"}, "Cannot open folder %s."},
    {"TwoFolders", {"%/", "%/"}, "Cannot open more than one folder."},
    {"DoubleDashEndsTheOptions", {"--", "--version"}, "Cannot open folder %s."},
};

struct TCase {
    TBuild* Build;
    const TBadStart* Start;
};

void PrintTo(const TCase& each, std::ostream* out)
{
    *out << each.Build->Name() << " " << each.Start->Name;
}

std::string Word(const TBuild& build, const fs::path& folder, const std::string& word)
{
    return word.rfind("%/", 0) == 0 ? build.PathArgument(folder / word.substr(2)) : word;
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
    build->Prepare(session_->Server.Display());
    TLaunch launch = build->Launch(build->Program(), session_->Server.Display(), words);
    launch.WorkingDirectory = folder.Path();
    launch.ErrorsToOutput = true;
    TChildProcess program(launch, true);
    std::string text = Format(bad->Text, words.back());

    ExpectOneErrorBox(*build, *session_, build->Title(), text);
    ASSERT_FALSE(HasFatalFailure());
    std::optional<int> exitCode = program.WaitForExit(build->Patience());
    ASSERT_TRUE(exitCode) << "the program still runs after its error box";
    EXPECT_EQ(*exitCode, 2);
    EXPECT_TRUE(session_->Desktop.WindowsTitled(Form1Settings.Caption).empty()) << "a dialog showed";
    EXPECT_TRUE(fs::is_empty(folder.Path())) << "the program made a file";
    // The same line for a terminal (Wine passes its programs' standard error on).
    std::string output = program.ReadOutput();
    EXPECT_NE(output.find(text + (build == &LinuxBuild() ? "\n" : "\r\n")), std::string::npos)
        << output;
    session_->Desktop.SyncWithManager(build->Patience());
}

std::vector<TCase> AllBadStarts()
{
    std::vector<TCase> all;
    for (TBuild* build : {&LinuxBuild(), &Win64Build()})
        for (const TBadStart& start : BadStarts)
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
    WriteFixture(folder.Path() / TargetFileName, FixtureSize);  // so that no chooser asks first
    build.Prepare(session_->Server.Display());
    TLaunch launch = build.Launch(program.Program, session_->Server.Display());
    launch.WorkingDirectory = folder.Path();
    launch.ErrorsToOutput = true;
    TChildProcess started(launch, true);
    const std::string text = "Cannot create a control.";

    ExpectOneErrorBox(build, *session_, program.Title, text);
    ASSERT_FALSE(HasFatalFailure());
    std::optional<int> exitCode = started.WaitForExit(build.Patience());
    ASSERT_TRUE(exitCode) << "the program still runs after its error box";
    EXPECT_EQ(*exitCode, 1);
    EXPECT_TRUE(session_->Desktop.WindowsTitled(Form1Settings.Caption).empty()) << "a dialog showed";
    std::string output = started.ReadOutput();
    EXPECT_NE(output.find(text + (&build == &LinuxBuild() ? "\n" : "\r\n")), std::string::npos)
        << output;
    session_->Desktop.SyncWithManager(build.Patience());
}

INSTANTIATE_TEST_SUITE_P(Builds, StartFailure, ::testing::Values(&LinuxBuild(), &Win64Build()),
                         [](const ::testing::TestParamInfo<TBuild*>& info) {
                             return std::string(info.param->Name());
                         });

class Options : public TDesktopSuite<TBuild*> {
protected:
    // The option's output and exit code, started where nothing may appear.
    TRunResult Run(const std::vector<std::string>& arguments)
    {
        TBuild& build = *GetParam();
        build.Prepare(session_->Server.Display());
        TLaunch launch = build.Launch(build.Program(), session_->Server.Display(), arguments);
        launch.WorkingDirectory = folder_.Path();
        TRunResult result = RunToEnd(launch, build.Patience());
        EXPECT_TRUE(fs::is_empty(folder_.Path())) << "the program made a file";
        EXPECT_TRUE(session_->Desktop.WindowsTitled(Form1Settings.Caption).empty());
        return result;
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
    EXPECT_EQ(version.Output.substr(0, version.Output.find_first_of("\r\n")),
              "Padwright " PADWRIGHT_VERSION);
}

TEST_P(Options, HelpPrintsTheUsage)
{
    TRunResult help = Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Output.rfind("Usage: " + GetParam()->Title() + " [FOLDER | FILE]", 0), 0u)
        << help.Output;
    EXPECT_NE(help.Output.find("--version"), std::string::npos) << help.Output;
}

TEST_P(Options, SystemHelpSwitchIsHelpOnWindowsOnly)
{
    if (GetParam() == &LinuxBuild())
        GTEST_SKIP() << "\"/?\" is a path on Linux";
    TRunResult help = Run({"/?"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Output.rfind("Usage: " + GetParam()->Title() + " [FOLDER | FILE]", 0), 0u)
        << help.Output;
}

INSTANTIATE_TEST_SUITE_P(Builds, Options, ::testing::Values(&LinuxBuild(), &Win64Build()),
                         [](const ::testing::TestParamInfo<TBuild*>& info) {
                             return std::string(info.param->Name());
                         });

// The Linux program where there is no X display (DISPLAY unset): what needs
// no display works, a bad argument keeps its exit code, and the failure to
// show a failure ends the program with that failure's line.
struct TWithoutDisplay {
    const char* Name;
    std::vector<std::string> Words;
    int ExitCode;
    const char* Line;  // at the start of the output; "%s": the last word
};

void PrintTo(const TWithoutDisplay& each, std::ostream* out) { *out << each.Name; }

const TWithoutDisplay WithoutDisplayCases[] = {
    {"Help", {"--help"}, 0, "Usage: padwright [FOLDER | FILE]\n"},
    {"Version", {"--version"}, 0, "Padwright " PADWRIGHT_VERSION "\n"},
    {"BadArgument", {"/no/such/folder"}, 2, "Cannot open folder %s.\n"},
    {"NoDialog", {}, 1, "Cannot open display.\n"},
};

class LinuxWithoutDisplay : public ::testing::TestWithParam<TWithoutDisplay> {};

TEST_P(LinuxWithoutDisplay, EndsWithItsLineAndExitCode)
{
    const TWithoutDisplay& c = GetParam();
    TScratchDir folder;
    TLaunch launch = LinuxBuild().Launch(LinuxBuild().Program(), "", c.Words);
    launch.Environment.erase("DISPLAY");
    launch.Unset = {"DISPLAY"};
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
