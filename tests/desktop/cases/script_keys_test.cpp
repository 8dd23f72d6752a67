// --show and --set on both builds, as a script runs them: the Linux program
// without a display, the Windows one under Wine where no window may appear
// (an error box would keep it from ending). Each case checks the standard
// output, the standard error, the exit code and every byte of the fixture.
#include "cases/desktop_suite.h"
#include "cases/dialog_case.h"
#include "cases/project_files.h"

#include "support/fixed_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Site order: Start, Left C, Right C, Up C, Down C, Left C, A, B, Z, L, R.
const std::uint32_t SiteOffsets[] = {160088, 160113, 160193, 160209, 160225, 160241,
                                     160257, 160273, 160289, 160305, 160321};
const char Defaults[] = "SFLIKFAXZCV";
const char DefaultLines[] =
    "Start: S\nA: A\nB: X\nZ: Z\nLeft C: F\nUp C: I\nDown C: K\nRight C: L\nL: C\nR: V\n";
// The error boxes' texts, as the command line prints them.
const std::string NoFile = std::string(NoFileText) + "\n";
const std::string TooSmall = std::string(TooSmallText) + "\n";
const std::string Unchanged = std::string(UnchangedText) + "\n";

enum class TTarget {
    Plain,        // the fixture, its sites as the case says
    None,         // no ultra.exe
    Short,        // 160321 bytes: one short of the last site
    ReadOnly,     // the fixture without write permission
    Held,         // the fixture, held open as the running emulator holds it
    LimitedSize,  // the fixture, the program's file-size limit between sites 3 and 4
};

struct TScriptCase {
    const char* Name;
    TTarget Target;
    int ExitCode;
    std::string Sites;  // the fixture's bytes at the sites, in site order
    // After the program's name; "%D" is the fixture's folder, "%F" the
    // fixture, "%O" another file beside it, a copy of the fixture named
    // "ultra-old.exe", "%M" a folder beside it that does not exist: each
    // starts the program in an empty folder beside it. "%O" and "%M" in
    // Errors are those paths as given.
    std::vector<std::string> Words;
    std::string Output;  // UTF-8, lines ended by "\n"
    std::string Errors;  // "%O" and "%M" as in the words
    std::string SitesAfter;  // empty: the fixture as it was written
    const char* Fixture = "UltraHLE/ultra.exe";  // its folder and name
    const char* OutputTo = nullptr;  // instead of a pipe: "/dev/full"
};

const char UnknownNameQ[] =
    "No input is named \"Q\"; the inputs are Start, A, B, Z, Left C, Up C, Down C, Right C, L "
    "and R; a name with a space is quoted, as in \"Left C\"=F.\n";
const char UnknownNameC[] =
    "No input is named \"C\"; the inputs are Start, A, B, Z, Left C, Up C, Down C, Right C, L "
    "and R; a name with a space is quoted, as in \"Left C\"=F.\n";
const char NotTheTarget[] = "Cannot patch %O: Padwright patches only a file named ultra.exe.\n";

const TScriptCase ScriptCases[] = {
    {"ShowDefaults", TTarget::Plain, 0, Defaults, {"--show"}, DefaultLines, "", ""},
    {"ShowLeftCDisagreeing", TTarget::Plain, 0, "SFLIKGAXZCV", {"--show"},
     "Start: S\nA: A\nB: X\nZ: Z\nLeft C: F at 160113 but G at 160241\nUp C: I\nDown C: K\n"
     "Right C: L\nL: C\nR: V\n", "", ""},
    // 0xE9 is é in Windows-1252; 0x81 is a byte it leaves undefined.
    {"ShowBytesThatDoNotPrint", TTarget::Plain, 0, std::string("\0FLIKF\xE9\x81Z C", 11), {"--show"},
     "Start: 0x00\nA: \xC3\xA9\nB: 0x81\nZ: Z\nLeft C: F\nUp C: I\nDown C: K\nRight C: L\n"
     "L: 0x20\nR: C\n", "", ""},
    {"ShowNamingTheFolder", TTarget::Plain, 0, Defaults, {"--show", "%D"}, DefaultLines, "", ""},
    {"ShowReadOnly", TTarget::ReadOnly, 0, Defaults, {"--show"}, DefaultLines, "", ""},
    {"ShowWhileHeld", TTarget::Held, 0, Defaults, {"--show"}, DefaultLines, "", ""},
    {"ShowNamingAnotherFile", TTarget::Plain, 2, Defaults, {"--show", "%O"}, "", NotTheTarget, ""},
    {"ShowOutputLost", TTarget::Plain, 1, Defaults, {"--show"}, "",
     "Cannot write to standard output.\n", "", "UltraHLE/ultra.exe", "/dev/full"},
    {"ShowMissingFile", TTarget::None, 1, "", {"--show"}, "", NoFile, ""},
    {"ShowTooSmall", TTarget::Short, 1, "", {"--show"}, "", TooSmall, ""},

    {"SetOne", TTarget::Plain, 0, Defaults, {"--set", "A=Q"}, "", "", "SFLIKFQXZCV"},
    {"SetAllTenInAnyCase", TTarget::Plain, 0, Defaults,
     {"--set", "start=1", "a=2", "B=3", "z=4", "Left C=5", "upc=6", "DOWN C=7", "rightC=8", "l=9",
      "R=0"},
     "", "", "15867523490"},
    {"SetBytes", TTarget::Plain, 0, Defaults, {"--set", "A=0x00", "B=0xe9", "Start=0X41"}, "", "",
     std::string("AFLIKF\0\xE9ZCV", 11)},
    {"SetCharacterOfTheCodePage", TTarget::Plain, 0, Defaults, {"--set", "A=é", "B=€"}, "", "",
     "SFLIKF\xE9\x80ZCV"},
    {"SetKeepsLeftCDisagreeing", TTarget::Plain, 0, "SFLIKGAXZCV", {"--set", "R=W"}, "", "",
     "SFLIKGAXZCW"},
    {"SetLeftCAtBothSites", TTarget::Plain, 0, "SFLIKGAXZCV", {"--set", "leftc=H"}, "", "",
     "SHLIKHAXZCV"},
    {"SetNamingTheFile", TTarget::Plain, 0, Defaults, {"--set", "Z=Y", "%F"}, "", "",
     "SFLIKFAXYCV"},
    {"SetNamingTheFileInCapitals", TTarget::Plain, 0, Defaults, {"--set", "Z=Y", "%F"}, "", "",
     "SFLIKFAXYCV", "UltraHLE/ULTRA.EXE"},
    {"SetNamingAnotherFile", TTarget::Plain, 2, Defaults, {"--set", "A=Q", "%O"}, "", NotTheTarget,
     ""},
    // A path's "=" after a slash, as "%~dp0" gives a batch file's folder.
    {"SetNamingAFolderWithEquals", TTarget::Plain, 0, Defaults, {"--set", "A=Q", "%D"}, "", "",
     "SFLIKFQXZCV", "Ultra=HLE/ultra.exe"},
    {"SetUnknownName", TTarget::Plain, 2, Defaults, {"--set", "A=W", "Q=W"}, "", UnknownNameQ, ""},
    // "Left C=0x46" unquoted: two words, "Left" a path and "C" no input.
    {"SetNameWithASpaceUnquoted", TTarget::Plain, 2, Defaults,
     {"--set", "a=Q", "Left", "C=0x46"}, "", UnknownNameC, ""},
    // Windows-1252 lacks "Ā": the message shows "?", not the look-alike "A"
    // that best fit would make of it, and the key is refused.
    {"SetCharacterTheCodePageLacks", TTarget::Plain, 2, Defaults, {"--set", "B=X", "A=Ā"}, "",
     "Key \"?\" for A is not one character or a byte written as 0xNN.\n", ""},
    {"SetTwoCharacters", TTarget::Plain, 2, Defaults, {"--set", "A=QW"}, "",
     "Key \"QW\" for A is not one character or a byte written as 0xNN.\n", ""},
    {"SetNoKey", TTarget::Plain, 2, Defaults, {"--set", "Up C="}, "",
     "Key \"\" for Up C is not one character or a byte written as 0xNN.\n", ""},
    {"SetNameTwice", TTarget::Plain, 2, Defaults, {"--set", "Left C=Q", "leftc=W"}, "",
     "Input Left C is set twice.\n", ""},
    {"SetNothing", TTarget::Plain, 2, Defaults, {"--set", "%D"}, "",
     "--set needs at least one NAME=KEY.\n", ""},
    {"ShowAndSet", TTarget::Plain, 2, Defaults, {"--show", "--set", "A=Q"}, "",
     "Cannot show and set the keys at once.\n", ""},
    // A bad folder is a bad argument, for the script's log alone: no box.
    {"ShowMissingFolder", TTarget::Plain, 2, Defaults, {"--show", "%M"}, "",
     "Cannot open folder %M.\n", ""},
    {"SetMissingFolder", TTarget::Plain, 2, Defaults, {"--set", "A=Q", "%M"}, "",
     "Cannot open folder %M.\n", ""},
    {"ShowTwoFolders", TTarget::Plain, 2, Defaults, {"--show", "%D", "%D"}, "",
     "Cannot open more than one folder.\n", ""},
    {"SetTwoFolders", TTarget::Plain, 2, Defaults, {"--set", "A=Q", "%D", "%D"}, "",
     "Cannot open more than one folder.\n", ""},
    {"SetMissingFile", TTarget::None, 1, "", {"--set", "A=Q"}, "", NoFile, ""},
    {"SetTooSmall", TTarget::Short, 1, "", {"--set", "A=Q"}, "", TooSmall, ""},
    {"SetWhileHeld", TTarget::Held, 1, Defaults, {"--set", "A=Q"}, "", NoFile, ""},
    {"SetReadOnly", TTarget::ReadOnly, 1, Defaults, {"--set", "A=Q"}, "", NoFile, ""},
    // Sites 1 to 3 are written before the fourth fails; the patch puts them back.
    {"SetWriteFailsPartWay", TTarget::LimitedSize, 1, Defaults, {"--set", "R=Q", "Start=Q"}, "",
     Unchanged, ""},
};

// Under a Japanese locale a key is one byte of code page 932: "ｱ" is 0xB1,
// 0x82 only begins a character, and 932 lacks "é" and "Ā" (which best fit
// would make "e" and "A").
const TScriptCase JapaneseCases[] = {
    {"ShowOneByteAndLeadByte", TTarget::Plain, 0, "SFLIKF\x82\xB1ZCV", {"--show"},
     "Start: S\nA: 0x82\nB: \xB1\nZ: Z\nLeft C: F\nUp C: I\nDown C: K\nRight C: L\nL: C\n"
     "R: V\n", "", ""},
    {"SetOneByteKey", TTarget::Plain, 0, Defaults, {"--set", "A=ｱ"}, "", "", "SFLIKF\xB1XZCV"},
    {"SetRefusesWhatTheCodePageLacks", TTarget::Plain, 2, Defaults, {"--set", "A=é"}, "",
     "Key \"?\" for A is not one character or a byte written as 0xNN.\n", ""},
    {"SetRefusesALookAlike", TTarget::Plain, 2, Defaults, {"--set", "A=Ā"}, "",
     "Key \"?\" for A is not one character or a byte written as 0xNN.\n", ""},
};

std::string PatternWith(const std::string& sites)
{
    std::string bytes(FixtureSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(FixtureByte(i));
    for (std::size_t site = 0; site < sites.size(); ++site)
        bytes[SiteOffsets[site]] = sites[site];
    return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// `text` as the build writes it into a pipe: the Windows one in its ANSI
// code page (Windows-1252 in the tests' prefix), its lines ended by "\r\n".
std::string AsWritten(const TBuild& build, const std::string& text)
{
    if (&build == &LinuxBuild())
        return text;
    std::string written;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n')
            written += "\r\n";
        else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size())
            written += static_cast<char>(((byte & 0x03) << 6) | (text[++i] & 0x3F));
        else
            written += text[i];
    }
    return written;
}

// Another process that holds the fixture open as the running emulator
// does: on Linux any open, on Windows one that shares reading only.
class THolder {
public:
    THolder(TBuild& build, const std::string& display, const fs::path& file)
        : process_(Launch(build, display, file), true)
    {
        std::string said;
        if (!WaitUntil(
                [&] {
                    said += process_.ReadOutput();
                    return said.find("held") != std::string::npos || !process_.Running();
                },
                build.Patience()) ||
            said.find("held") == std::string::npos)
            throw std::runtime_error("cannot hold " + file.string());
    }
    bool Running() { return process_.Running(); }

private:
    static TLaunch Launch(TBuild& build, const std::string& display, const fs::path& file)
    {
        if (&build != &LinuxBuild())
            return build.Launch(InProject(PADWRIGHT_WIN64_FILE_HOLDER), display, {build.PathArgument(file)});
        return build.Launch("/bin/sh", display,
                            {"-c", "exec 3<\"$0\" && echo held && exec sleep 3600", file.string()});
    }

    TChildProcess process_;
};

struct TCase {
    TBuild* Build;
    const TScriptCase* Script;
};

void PrintTo(const TCase& each, std::ostream* out)
{
    *out << each.Build->Name() << " " << each.Script->Name;
}

class ScriptKeys : public TDesktopSuite<TCase> {
protected:
    void SetUp() override
    {
        if (GetParam().Build->Program().empty())
            GTEST_SKIP() << "no " << GetParam().Build->Name() << " program configured";
        ASSERT_TRUE(session_) << "no X server";
    }

    // The program's launch with `words`: the Linux one without DISPLAY.
    TLaunch Launch(TBuild& build, const std::vector<std::string>& words)
    {
        if (&build != &LinuxBuild()) {
            build.Prepare(session_->Server.Display());
            TLaunch launch = build.Launch(build.Program(), session_->Server.Display(), words);
            // Wine reads the words as UTF-8, whatever the tests' own locale;
            // a build's own locale stays.
            launch.Environment.insert({"LANG", "C.UTF-8"});
            return launch;
        }
        TLaunch launch = build.Launch(build.Program(), "", words);
        launch.Environment.erase("DISPLAY");
        launch.Unset = {"DISPLAY"};
        return launch;
    }

    void RunCase();
};

// Runs `launch` to its end with its standard error into `errors`, and its
// standard output into `output` where it is given.
TRunResult RunWithErrorsInto(TLaunch launch, const fs::path& errors, TSeconds patience,
                             const char* output = nullptr)
{
    std::vector<std::string> command = {
        "/bin/sh", "-c",
        output ? "errors=$1; output=$2; shift 2; exec \"$@\" 2>\"$errors\" >\"$output\""
               : "errors=$1; shift 2; exec \"$@\" 2>\"$errors\"",
        "sh", errors.string(), output ? output : ""};
    command.insert(command.end(), launch.Command.begin(), launch.Command.end());
    launch.Command = command;
    return RunToEnd(launch, patience);
}

TEST_P(ScriptKeys, PrintsWritesAndEndsAsTheCaseSays) { RunCase(); }

void ScriptKeys::RunCase()
{
    TBuild& build = *GetParam().Build;
    const TScriptCase& c = *GetParam().Script;
    TScratchDir root;
    const fs::path target = root.Path() / c.Fixture, folder = target.parent_path();
    const fs::path elsewhere = root.Path() / "elsewhere", errors = root.Path() / "errors";
    const fs::path other = folder / "ultra-old.exe";
    const std::string missing = build.PathArgument(root.Path() / "missing");
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    const std::string before = c.Target == TTarget::Short
                                   ? PatternWith("").substr(0, 160321) : PatternWith(c.Sites);
    if (c.Target != TTarget::None)
        WriteBytes(target, before);
    if (c.Target == TTarget::ReadOnly)
        fs::permissions(target, fs::perms::owner_write | fs::perms::group_write |
                                    fs::perms::others_write, fs::perm_options::remove);
    std::vector<std::string> words;
    bool naming = false;
    for (const std::string& word : c.Words) {
        naming = naming || word == "%D" || word == "%F" || word == "%O" || word == "%M";
        words.push_back(word == "%D"   ? build.PathArgument(folder)
                        : word == "%F" ? build.PathArgument(target)
                        : word == "%O" ? build.PathArgument(other)
                        : word == "%M" ? missing
                                       : word);
    }
    const bool withOther = std::find(c.Words.begin(), c.Words.end(), "%O") != c.Words.end();
    if (withOther)
        WriteBytes(other, before);
    TLaunch launch = Launch(build, words);
    launch.WorkingDirectory = naming ? elsewhere : folder;
    if (c.Target == TTarget::LimitedSize)
        launch.FileSizeLimit = 160200;
    std::unique_ptr<THolder> holder;
    if (c.Target == TTarget::Held)
        holder = std::make_unique<THolder>(build, session_->Server.Display(), target);
    TRunResult run = RunWithErrorsInto(launch, errors, build.Patience(), c.OutputTo);

    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Output, AsWritten(build, c.Output));
    std::string errorText = c.Errors;
    for (const auto& [mark, path] : {std::pair<std::string, std::string>{"%O", build.PathArgument(other)},
                                     {"%M", missing}})
        if (std::size_t at = errorText.find(mark); at != std::string::npos)
            errorText.replace(at, 2, path);
    EXPECT_EQ(ReadAll(errors), AsWritten(build, errorText));
    if (withOther) {
        EXPECT_TRUE(ReadAll(other) == before) << "the other file changed";
    }
    if (c.Target == TTarget::None) {
        EXPECT_FALSE(fs::exists(target)) << "the program made ultra.exe";
    } else {
        const std::string expected = c.SitesAfter.empty() ? before : PatternWith(c.SitesAfter);
        std::string after = ReadAll(target);
        EXPECT_EQ(after.size(), expected.size());
        for (std::uint32_t offset : SiteOffsets)
            EXPECT_EQ(offset < after.size() ? after[offset] : '?',
                      offset < expected.size() ? expected[offset] : '?')
                << "at " << offset;
        EXPECT_TRUE(after == expected) << "a byte outside the sites changed";
    }
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "the program made a file";
    if (holder) {
        EXPECT_TRUE(holder->Running()) << "the holder went";
    }
}

std::vector<TCase> AllScriptCases()
{
    std::vector<TCase> all;
    for (TBuild* build : {&LinuxBuild(), &WindowsBuild()})
        for (const TScriptCase& script : ScriptCases)
            all.push_back({build, &script});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Builds, ScriptKeys, ::testing::ValuesIn(AllScriptCases()),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return std::string(info.param.Build->Name()) + "_" +
                                    info.param.Script->Name;
                         });

class ScriptKeysInJapanese : public ScriptKeys {
public:
    static void TearDownTestSuite()
    {
        WindowsBuildInJapanese().Finish();
        ScriptKeys::TearDownTestSuite();
    }
};

TEST_P(ScriptKeysInJapanese, KeysAreOneByteOfCodePage932) { RunCase(); }

std::vector<TCase> JapaneseScriptCases()
{
    std::vector<TCase> all;
    for (const TScriptCase& script : JapaneseCases)
        all.push_back({&WindowsBuildInJapanese(), &script});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScriptKeysInJapanese, ::testing::ValuesIn(JapaneseScriptCases()),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return std::string(info.param.Script->Name);
                         });

}  // namespace
