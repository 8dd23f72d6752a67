// The dialog as a user meets it, one table of scenarios run against each
// build: the keys and clicks of each, and what the fixture "ultra.exe"
// holds after them.
#include "cases/desktop_suite.h"
#include "cases/dialog_case.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

struct TStep {
    enum TAction {
        Press,         // Text: a key with modifiers
        Type,          // Text: characters
        Paste,         // Text: put on the CLIPBOARD, then Ctrl+V
        Click,         // Text: the control's name ("Edit2", "Button1")
        CloseBox,      // the title bar's close box
        CreateTarget,  // writes the fixture "ultra.exe" (again)
        Patched,       // Text: the bytes the next patch leaves at the sites
        Unchanged,     // the next patch fails, leaving every byte as it was
        ErrorBox,      // Text: the one error box's text; Dismissal dismisses it
        Open,          // the dialog is still there
        Closed,        // the program ended with 0, the fixture untouched
    } Action;
    std::string Text;
    TDismissal Dismissal = TDismissal::Enter;
};

TStep Press(std::string chord) { return {TStep::Press, std::move(chord)}; }
TStep Type(std::string text) { return {TStep::Type, std::move(text)}; }
TStep Paste(std::string text) { return {TStep::Paste, std::move(text)}; }
TStep Click(std::string control) { return {TStep::Click, std::move(control)}; }
TStep Patched(std::string sites) { return {TStep::Patched, std::move(sites)}; }
TStep ErrorBox(std::string text, TDismissal by = TDismissal::Enter)
{
    return {TStep::ErrorBox, std::move(text), by};
}
const TStep CloseBox{TStep::CloseBox, {}};
const TStep CreateTarget{TStep::CreateTarget, {}};
const TStep Unchanged{TStep::Unchanged, {}};
const TStep Open{TStep::Open, {}};
const TStep Closed{TStep::Closed, {}};

void Perform(TDialogCase& dialog, const TStep& step)
{
    switch (step.Action) {
    case TStep::Press: return dialog.Press(step.Text);
    case TStep::Type: return dialog.Type(step.Text);
    case TStep::Paste: return dialog.Paste(step.Text);
    case TStep::Click: return dialog.Click(step.Text);
    case TStep::CloseBox: return dialog.ClickCloseBox();
    case TStep::CreateTarget: return dialog.CreateTarget();
    case TStep::Patched: return dialog.ExpectPatched(step.Text);
    case TStep::Unchanged: return dialog.ExpectUnchanged();
    case TStep::ErrorBox: return dialog.ExpectErrorBox(step.Text, step.Dismissal);
    case TStep::Open: return dialog.ExpectOpen();
    case TStep::Closed: return dialog.ExpectClosed();
    }
}

struct TScenario {
    const char* Name;
    TStart Start;
    std::vector<TStep> Steps;
};

// Sites in their order: Start, Left C, Right C, Up C, Down C, Left C, A, B,
// Z, L, R. The defaults: S F L I K F A X Z C V.
const TStart Normal{};
const TStart NoTarget{false, false};
const TStart RenamedNoTarget{false, true};
const TStart NamingFolder{true, false, TArgument::Folder};
const TStart NamingFile{true, false, TArgument::File};
const TStart NamingUnicodeFolder{true, false, TArgument::UnicodeFolder};
const TStart ChoosingFolder{true, false, TArgument::None, TChoice::TypeFolder};
const TStart UpperCaseHere{true, false, TArgument::None, TChoice::Cancel, true};
// The limit falls between sites 3 (160193) and 4 (160209).
const TStart LimitedFileSize{true, false, TArgument::None, TChoice::Cancel, false, 160200};
const TStart NamingLongFolder{true, false, TArgument::LongFolder};
// The folder typed in the chooser holds no ultra.exe either.
const TStart ChoosingFolderWithoutTarget{false, false, TArgument::None, TChoice::TypeFolder};
// One byte short of the last site.
const TStart TooSmallTarget{true, false, TArgument::None, TChoice::Cancel, false, 0, 160321};
const TStart FailingReads{true, false, TArgument::None, TChoice::Cancel, false, 0, FixtureSize, "read"};
// Sites 1 to 3 written, then every write fails, putting back too.
const TStart FailingWrites{true, false, TArgument::None, TChoice::Cancel, false, 0, FixtureSize,
                           "writes-from-4"};
const std::string NoFile = NoFileText;

const TScenario Scenarios[] = {
    {"PatchAtStartWritesDefaults", Normal, {Click("Button1"), Patched("SFLIKFAXZCV")}},
    {"StartBoxHasFocusWithKeySelected", Normal,
     {Type("Q"), Click("Button1"), Patched("QFLIKFAXZCV")}},
    {"ChangedBox", Normal,
     {Click("Edit2"), Press("BackSpace"), Type("Q"), Click("Button1"),
      Patched("SFLIKFQXZCV")}},
    {"EmptiedBoxGivesZero", Normal,
     {Click("Edit3"), Press("BackSpace"), Click("Button1"),
      Patched(std::string("SFLIKFA\0ZCV", 11))}},
    // A refused key leaves nothing to see, so each row that expects one
    // also types a key that must land right after it, through the same
    // keyboard: the refused one reached the program before it. Here Tab
    // goes on to the B box, whose key it selects, and W replaces it.
    {"FullBoxRefusesTypingAfterClick", Normal,
     {Click("Edit2"), Type("Q"), Press("Tab"), Type("W"), Click("Button1"),
      Patched("SFLIKFAWZCV")}},
    // Before its key as well: a box that took a second character would
    // lead with it, where after its key the patch hides it.
    {"FullBoxRefusesTypingBeforeItsKey", Normal,
     {Click("Edit2"), Press("Home"), Type("Q"), Press("Tab"), Type("W"), Click("Button1"),
      Patched("SFLIKFAWZCV")}},
    // A click elsewhere between two at one place: no double-click.
    {"ClickAwayAndBackOnlyPlacesTheCaret", Normal,
     {Click("Edit2"), Click("Edit3"), Click("Edit2"), Type("Q"), Press("Tab"), Type("W"),
      Click("Button1"), Patched("SFLIKFAWZCV")}},
    // A paste arrives when the box fetches the text, refused or not.
    {"PasteKeepsOnlyFirstCharacter", Normal,
     {Press("Tab"), Press("Tab"), Paste("QWE"),            // A box selected: takes Q
      Click("Edit3"), Paste("RTY"),                 // B box full: takes nothing
      Press("Tab"), Type("E"),                      // Z box selected: takes E
      Click("Button1"), Patched("SFLIKFQXECV")}},
    {"TabFromStartBoxReachesButton", Normal,
     {Press("Tab"), Press("space"), Patched("SFLIKFAXZCV")}},
    {"TabCyclesAndShiftTabGoesBack", Normal,
     {Press("Tab"), Press("Tab"), Press("Tab"), Press("Tab"), Press("Tab"), Press("Tab"),
      Press("Tab"), Press("Tab"), Press("Tab"), Press("Tab"), Press("Tab"), Type("E"),
      Press("shift+Tab"), Type("W"), Press("shift+Tab"), Type("Q"), Click("Button1"),
      Patched("EFLIKFAXZQW")}},
    // The Start box's key stays selected: the q pressed after them replaces it.
    {"EnterInBoxAndEscapeDoNothing", Normal,
     {Press("Return"), Press("Escape"), Press("q"), Click("Button1"), Patched("qFLIKFAXZCV"),
      Open}},
    {"SpaceAndEnterOnButtonPatchEachTime", Normal,
     {Press("Tab"), Press("space"), Patched("SFLIKFAXZCV"), CreateTarget, Press("Return"),
      Patched("SFLIKFAXZCV")}},
    {"ArrowKeysOnButtonFollowTabOrder", Normal,
     {Press("Tab"), Press("Right"), Type("Q"), Press("shift+Tab"), Press("space"),
      Patched("SFLIKFQXZCV"),                              // Right: the A box
      Press("Down"), Type("W"), Press("shift+Tab"), Press("space"),
      Patched("SFLIKFWXZCV"),                              // Down: the A box
      Press("Left"), Type("E"), Press("Tab"), Press("space"),
      Patched("EFLIKFWXZCV"),                              // Left: the Start box
      Press("Up"), Type("R"), Press("Tab"), Press("space"),
      Patched("RFLIKFWXZCV")}},                            // Up: the Start box
    // Started without ultra.exe and without argument, the folder chooser
    // comes first; every NoTarget start cancels it.
    {"MissingTargetShowsErrorThenPatchSucceeds", NoTarget,
     {Click("Edit2"), Press("BackSpace"), Type("Q"), Click("Button1"),
      ErrorBox(NoFile), CreateTarget, Click("Button1"), Patched("SFLIKFQXZCV")}},
    // The error box's other ways out, each back to a dialog that patches.
    {"EscapeDismissesErrorBox", NoTarget,
     {Click("Button1"), ErrorBox(NoFile, TDismissal::Escape), CreateTarget, Click("Button1"),
      Patched("SFLIKFAXZCV")}},
    {"SpaceDismissesErrorBox", NoTarget,
     {Click("Button1"), ErrorBox(NoFile, TDismissal::Space), CreateTarget, Click("Button1"),
      Patched("SFLIKFAXZCV")}},
    {"CloseBoxDismissesErrorBox", NoTarget,
     {Click("Edit2"), Press("BackSpace"), Click("Button1"), ErrorBox(NoFile, TDismissal::CloseBox),
      CreateTarget, Click("Button1"), Patched(std::string("SFLIKF\0XZCV", 11))}},
    {"AltF4ClosesWithoutTouchingTarget", Normal, {Press("alt+F4"), Closed}},
    {"CloseBoxClosesWithoutTouchingTarget", Normal, {CloseBox, Closed}},
    {"FileSizeLimitInsideTheSitesChangesNothing", LimitedFileSize,
     {Type("Q"), Click("Button1"), ErrorBox(UnchangedText), Unchanged}},
    {"TooSmallTargetShowsErrorAndStaysAsItWas", TooSmallTarget,
     {Click("Button1"), ErrorBox(TooSmallText), Unchanged}},
    {"FailedReadShowsErrorAndChangesNothing", FailingReads,
     {Type("Q"), Click("Button1"), ErrorBox(NoReadText), Unchanged}},
    {"FailedWritesAndRestoreSayKeysMayHaveChanged", FailingWrites,
     {Type("Q"), Click("Button1"), ErrorBox(MayHaveChangedText),
      Patched("QFL" + UntouchedSites().substr(3))}},  // the three written before the failure
    {"RenamedProgramCaptionsErrorBox", RenamedNoTarget,
     {Click("Button1"), ErrorBox(NoFile)}},
    // Started elsewhere, as a file manager starts it: the folder named decides.
    {"FolderArgumentPatchesThere", NamingFolder,
     {Type("Q"), Click("Button1"), Patched("QFLIKFAXZCV")}},
    {"FileArgumentPatchesItsFolder", NamingFile,
     {Click("Button1"), Patched("SFLIKFAXZCV")}},
    {"UnicodeFolderArgumentPatchesThere", NamingUnicodeFolder,
     {Click("Button1"), Patched("SFLIKFAXZCV")}},
    {"ChosenFolderPatchesThere", ChoosingFolder,
     {Type("Q"), Click("Button1"), Patched("QFLIKFAXZCV")}},
    {"ChosenFolderWithoutTargetIsWhereItPatches", ChoosingFolderWithoutTarget,
     {Click("Button1"), ErrorBox(NoFile), CreateTarget, Click("Button1"), Patched("SFLIKFAXZCV")}},
    {"UpperCaseTargetHereAsksForNoFolder", UpperCaseHere,
     {Click("Button1"), Patched("SFLIKFAXZCV")}},
    {"LongFolderArgumentPatchesThere", NamingLongFolder,
     {Type("Q"), Click("Button1"), Patched("QFLIKFAXZCV")}},
};

// One scenario on one build.
struct TCase {
    TBuild* Build;
    const TScenario* Scenario;
};

// Names the case in test listings (rather than by its addresses).
void PrintTo(const TCase& each, std::ostream* out)
{
    *out << each.Build->Name() << " " << each.Scenario->Name;
}

class Dialog : public TDesktopSuite<TCase> {};

TEST_P(Dialog, Scenario)
{
    auto [build, scenario] = GetParam();
    if (build->Program().empty())
        GTEST_SKIP() << "no " << build->Name() << " program configured";
    ASSERT_TRUE(session_) << "no X server";
    TDialogCase dialog(*build, *session_, scenario->Start);
    ASSERT_FALSE(HasFatalFailure());
    for (const TStep& step : scenario->Steps) {
        Perform(dialog, step);
        ASSERT_FALSE(HasFatalFailure());
    }
    dialog.Finish();
}

// Every scenario on every build, the Linux one also at GTK's scale 2.
std::vector<TCase> AllCases()
{
    std::vector<TCase> all;
    for (TBuild* build : {&LinuxBuild(), &LinuxBuildAtScale2(), &WindowsBuild()})
        for (const TScenario& scenario : Scenarios)
            all.push_back({build, &scenario});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Builds, Dialog, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return std::string(info.param.Build->Name()) + "_" +
                                    info.param.Scenario->Name;
                         });

}  // namespace
