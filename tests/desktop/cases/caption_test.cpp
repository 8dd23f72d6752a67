// The application title, which captions the error box, made from the path
// of the program file as each build reads it: on Windows 255 characters of
// it at most, taken from the OEM code page into the ANSI one (437 and 1252
// in the tests' prefix); on Linux the whole path, in Windows-1252. The
// folder goes, the name is cut at its first ".", and every letter after
// the first is lower-cased, the ANSI code page's letters too.
#include "cases/desktop_suite.h"
#include "cases/dialog_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TCaptionCase {
    const char* Name;
    TBuild* Build;
    TProgramCopy Copy;
};

void PrintTo(const TCaptionCase& each, std::ostream* out)
{
    *out << each.Build->Name() << " " << each.Name;
}

// In a path of 262 characters the first 255 end with "KEYSL". 32-bit Wine,
// as 32-bit Windows, starts no program from a path of over 259 characters
// (MAX_PATH with its terminator); a name without an extension still shows
// the cut there: the first 255 of 259 end with "KEYSLONG".
TProgramCopy LongPathCopy(const TBuild& build)
{
    if (std::string(build.Name()) == "win32")
        return {"KEYSLONGNAME", "Keyslong", 259};
    return {"KEYSLONG.EXE", "Keysl", 262};
}

// "Ž" is 0x8E in Windows-1252, which code page 437 reads as "Ä"; lower-cased,
// "ä".
const TCaptionCase CaptionCases[] = {
    {"NameBeyondAscii", &WindowsBuild(), {"KEYŽ.EXE", "Keyä"}},
    {"NameCutByTheLongPath", &WindowsBuild(), LongPathCopy(WindowsBuild())},
    {"NameBeyondAscii", &LinuxBuild(), {"PADWRIGHTÉ.bin", "Padwrighté"}},
    {"LongPathKeepsTheName", &LinuxBuild(), {"PadWright.bin", "Padwright", 300}},
};

class Caption : public TDesktopSuite<TCaptionCase> {};

TEST_P(Caption, IsTheProgramFilesNameByTheTitleRule)
{
    const TCaptionCase& c = GetParam();
    if (c.Build->Program().empty())
        GTEST_SKIP() << "no " << c.Build->Name() << " program configured";
    ASSERT_TRUE(session_) << "no X server";
    TStart start;
    start.WithTarget = false;
    start.Copy = c.Copy;
    TDialogCase dialog(*c.Build, *session_, start);
    ASSERT_FALSE(HasFatalFailure());
    dialog.Click("Button1");
    dialog.ExpectErrorBox(NoFileText);
    ASSERT_FALSE(HasFatalFailure());
    dialog.Finish();
}

INSTANTIATE_TEST_SUITE_P(Builds, Caption, ::testing::ValuesIn(CaptionCases),
                         [](const ::testing::TestParamInfo<TCaptionCase>& info) {
                             return std::string(info.param.Build->Name()) + "_" + info.param.Name;
                         });

}  // namespace
