// What Orca says of the Linux dialog to a user who goes round it with Tab,
// twice, and then presses Patch where there is no "ultra.exe": at each stop
// of the tab order the box's label and its key, selected, or "Patch push
// button"; then the error box's message. Orca and the program run on an X
// display and a session bus of the test's own, and Orca's words are read
// from its debug log. Two runs give the same words.
// Then the program's end at its dialog's close after an Orca that ended or
// died, and what Orca says on a Wayland compositor without X.
#include "cases/dialog_case.h"
#include "readers/accessible_dialog.h"
#include "readers/orca.h"
#include "session/wayland_compositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TWords = std::vector<std::string>;

// Orca has said all it will of a key press once its log has been still this
// long.
const std::chrono::milliseconds Still{700};

std::string Joined(const TWords& words)
{
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "\"" : " | \"") + word + "\"";
    return joined;
}

// `phrase` in `utterance` as whole words, not inside a longer word.
bool HoldsPhrase(const std::string& utterance, const std::string& phrase)
{
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = utterance.find(phrase); at != std::string::npos; at = utterance.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        if ((at == 0 || !letter(utterance[at - 1])) && (end == utterance.size() || !letter(utterance[end])))
            return true;
    }
    return false;
}

// A box as Orca reads it: its key as an utterance of its own, then
// "selected"; its label in another utterance (so that the A box, whose
// key is "A", is named as well).
bool NamesBox(const TWords& words, const TBoxFact& box)
{
    const std::string key(1, box.DefaultKey);
    auto keyAt = std::find(words.begin(), words.end(), key);
    if (keyAt == words.end())
        return false;
    bool selected = std::any_of(keyAt + 1, words.end(), [](const std::string& word) { return HoldsPhrase(word, "selected"); });
    bool labelled = false;
    for (auto word = words.begin(); word != words.end(); ++word)
        labelled = labelled || (word != keyAt && HoldsPhrase(*word, box.Label));
    return selected && labelled;
}

const TBoxFact& Box(const std::string& name)
{
    return *std::find_if(BoxFacts.begin(), BoxFacts.end(), [&](const TBoxFact& box) { return name == box.Name; });
}

// The control of the tab order that has the focus after `tabs` presses of
// Tab from the start, where the first has it.
std::string StopAfter(std::size_t tabs) { return TabOrderFacts[tabs % TabOrderFacts.size()]; }

// What a run heard: the words at each stop (the first at the start, then
// after each Tab), and those of the error box.
struct TRun {
    std::vector<TWords> Stops;
    TWords ErrorBox;
};

// Only one Orca of a user runs at a time (another one refuses to start):
// the runs of every test tree, and of every checkout, take turns.
class TOrcaTurn {
public:
    TOrcaTurn()
    {
        const std::string path = "/tmp/padwright-orca-" + std::to_string(getuid()) + ".lock";
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        taken_ = fd_ >= 0 && WaitUntil([&] { return flock(fd_, LOCK_EX | LOCK_NB) == 0; }, 10min);
    }
    ~TOrcaTurn()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    TOrcaTurn(const TOrcaTurn&) = delete;
    TOrcaTurn& operator=(const TOrcaTurn&) = delete;
    bool Taken() const { return taken_; }

private:
    int fd_ = -1;
    bool taken_ = false;
};

// Whether an Orca of this user runs: the desktop's own screen reader.
bool OrcaRuns()
{
    std::error_code ignored;
    for (const auto& process : fs::directory_iterator("/proc", ignored)) {
        struct stat owner {};
        std::string name;
        std::ifstream(process.path() / "comm") >> name;
        if (name == "orca" && stat(process.path().c_str(), &owner) == 0 && owner.st_uid == getuid())
            return true;
    }
    return false;
}

// Whether Orca has said "Patch push button" since its `from`th utterance.
bool SaysPatchButton(const TWords& words, std::size_t from)
{
    const std::string button = std::string(PatchCaption) + " push button";
    return std::any_of(words.begin() + static_cast<std::ptrdiff_t>(std::min(from, words.size())), words.end(),
                       [&](const std::string& word) { return HoldsPhrase(word, button); });
}

// Ends Orca as a session does, woken by clicks into a box and the next.
// Its last act restores the keyboard's map (xkbcomp), upon which the window
// manager grabs its keys anew: a key pressed meanwhile goes to the dialog
// instead, and Alt+F4, which only the manager acts on, is lost. So the
// next key waits until the manager has dealt with all that.
void EndOrca(TOrca& orca, TDialogCase& dialog, TDesktop& desktop)
{
    const TSeconds patience = LinuxBuild().Patience();
    bool second = false;
    std::optional<int> ended = orca.End(
        [&] {
            dialog.Click(second ? "Edit3" : "Edit2");
            second = !second;
        },
        Still, 2 * patience);
    // Orca is the test's tool, not its subject: one that sleeps through its
    // SIGTERM is killed, and said so.
    if (ended)
        EXPECT_EQ(*ended, 0) << "Orca's exit code:\n" << orca.LogTail();
    else
        std::cout << "Orca did not end on SIGTERM within " << (2 * patience).count() << " s: killed\n";
    desktop.SyncWithManager(patience);
}

void HearARun(TRun& run)
{
    TSession session;
    // Given its folder, which holds no ultra.exe: the dialog at once, and
    // the error box at Patch.
    TDialogCase dialog(LinuxBuild(), session, {false, false, TArgument::Folder});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    TOrca orca(session.Bus, {{"DISPLAY", session.Server.Display()}});
    orca.WaitUntilStarted();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const TSeconds patience = LinuxBuild().Patience();
    // What it says as it starts: the dialog and the box that has the focus.
    run.Stops.push_back(orca.SpokenAfter(0, 2, Still, patience));
    // Twice round, and on to the button: each time the key's echo, and
    // then what Orca says of the focus.
    for (std::size_t tabs = 1; tabs <= 2 * TabOrderFacts.size() + 1; ++tabs) {
        const std::size_t from = orca.Spoken().size();
        dialog.Press("Tab");
        run.Stops.push_back(orca.SpokenAfter(from, 2, Still, patience));
    }
    // Patch, by the keyboard; the words once the error box has the focus.
    const std::size_t from = orca.Spoken().size();
    dialog.Press("space");
    std::vector<TWindow> boxes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            boxes = session.Desktop.WindowsTitled(LinuxBuild().Title());
            return boxes.size() == 1 && session.Desktop.Focused(boxes.front());
        },
        patience))
        << "no error box with the focus; on screen: " << session.Desktop.Titles();
    run.ErrorBox = orca.SpokenAfter(from, 2, Still, patience);
    const std::size_t dismissed = orca.Spoken().size();
    dialog.Press("Return");
    ASSERT_TRUE(WaitUntil([&] { return session.Desktop.WindowsTitled(LinuxBuild().Title()).empty(); }, patience))
        << "Enter did not dismiss the error box";
    // Orca ends first, once it has presented the dialog's focus again: with
    // no window of a program active it has no script, its shutdown fails,
    // and it kills itself (exit code 137).
    ASSERT_TRUE(WaitUntil([&] { return SaysPatchButton(orca.Spoken(), dismissed); }, patience))
        << "after the error box, Orca said " << Joined(orca.SpokenAfter(dismissed, 0, 0ms, 0s));
    EndOrca(orca, dialog, session.Desktop);
    // The dialog closed as a keyboard's user closes it: it ends with 0,
    // and has written nothing.
    dialog.CreateTarget();
    dialog.Press("alt+F4");
    dialog.ExpectClosed(2s);
}

void ExpectEveryStopNamed(const TRun& run)
{
    ASSERT_EQ(run.Stops.size(), 2 * TabOrderFacts.size() + 2);
    for (std::size_t tabs = 0; tabs < run.Stops.size(); ++tabs) {
        const std::string stop = StopAfter(tabs);
        const TWords& words = run.Stops[tabs];
        if (stop == "Button1") {
            EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                    [](const std::string& word) {
                                        return HoldsPhrase(word, std::string(PatchCaption) + " push button");
                                    }))
                << "after " << tabs << " Tabs, at the button, Orca said " << Joined(words);
        } else {
            const TBoxFact& box = Box(stop);
            EXPECT_TRUE(NamesBox(words, box)) << "after " << tabs << " Tabs, at " << stop << " (\"" << box.Label
                                              << "\", key " << box.DefaultKey << "), Orca said " << Joined(words);
        }
    }
    EXPECT_TRUE(std::any_of(run.ErrorBox.begin(), run.ErrorBox.end(),
                            [](const std::string& word) { return word.find(NoFileText) != std::string::npos; }))
        << "at the error box, Orca said " << Joined(run.ErrorBox);
}

TEST(LinuxOrca, NamesEveryStopOfTheTabOrderWithItsKeyAndSpeaksTheErrorBox)
{
    TOrcaTurn turn;
    ASSERT_TRUE(turn.Taken()) << "another test's Orca kept running";
    if (OrcaRuns())
        GTEST_SKIP() << "an Orca of this user runs already, and a second one would not start";
    TRun first, second;
    HearARun(first);
    ASSERT_FALSE(HasFatalFailure());
    ExpectEveryStopNamed(first);
    HearARun(second);
    ASSERT_FALSE(HasFatalFailure());
    for (std::size_t tabs = 0; tabs < std::min(first.Stops.size(), second.Stops.size()); ++tabs)
        EXPECT_EQ(Joined(second.Stops[tabs]), Joined(first.Stops[tabs])) << "the second run, after " << tabs << " Tabs";
    EXPECT_EQ(Joined(second.ErrorBox), Joined(first.ErrorBox)) << "the second run, at the error box";
}

// How a screen reader that heard the dialog went away while it was open.
enum class TGone {
    NeverRan,
    Ended,   // as a session ends it (SIGTERM)
    Killed,  // as a crash ends it (SIGKILL)
};

// A program whose dialog has closed ends at once, whatever became of the
// screen reader: 2 s is a bound on a hang, a process left behind, not a
// measure of speed.
TEST(LinuxOrca, TheProgramEndsAtItsDialogsCloseAfterAScreenReaderWentAway)
{
    TOrcaTurn turn;
    ASSERT_TRUE(turn.Taken()) << "another test's Orca kept running";
    if (OrcaRuns())
        GTEST_SKIP() << "an Orca of this user runs already, and a second one would not start";
    const struct {
        const char* Name;
        TGone How;
    } cases[] = {
        {"no screen reader", TGone::NeverRan},
        {"Orca ended", TGone::Ended},
        {"Orca killed", TGone::Killed},
    };
    for (const auto& gone : cases) {
        SCOPED_TRACE(gone.Name);
        TSession session;
        TDialogCase dialog(LinuxBuild(), session, {false, false, TArgument::Folder});
        ASSERT_FALSE(HasFatalFailure());
        if (gone.How != TGone::NeverRan) {
            TOrca orca(session.Bus, {{"DISPLAY", session.Server.Display()}});
            orca.WaitUntilStarted();
            ASSERT_FALSE(HasFatalFailure());
            // It has heard the dialog, and a key: it listens to both.
            orca.SpokenAfter(0, 2, Still, LinuxBuild().Patience());
            const std::size_t from = orca.Spoken().size();
            // From the first box, where the dialog starts, to the button.
            dialog.Press("Tab");
            const TWords said = orca.SpokenAfter(from, 2, Still, LinuxBuild().Patience());
            ASSERT_TRUE(SaysPatchButton(said, 0)) << "at Tab, Orca said " << Joined(said);
            if (gone.How == TGone::Ended)
                EndOrca(orca, dialog, session.Desktop);
            else
                orca.Kill();
        }
        // Keys that reach the dialog after it: Tab, then Alt+F4.
        dialog.Press("Tab");
        dialog.Press("alt+F4");
        dialog.ExpectClosed(2s);
    }
}

// Orca on a Wayland compositor that is not GNOME's and runs no XWayland
// (weston's headless backend), the dialog on it: Orca 43 reads the
// keyboard's map from an X display as it starts (xkbcomp on $DISPLAY), and
// without one it ends there, having said nothing.
TEST(LinuxOrca, OnWaylandWithoutAnXDisplayEndsAtStartSayingNothing)
{
    TOrcaTurn turn;
    ASSERT_TRUE(turn.Taken()) << "another test's Orca kept running";
    if (OrcaRuns())
        GTEST_SKIP() << "an Orca of this user runs already, and a second one would not start";
    TSessionBus bus;
    TWaylandCompositor weston(bus.RuntimeFolder());
    const std::map<std::string, std::string> display = {{"WAYLAND_DISPLAY", weston.Socket()}};
    TAccessibleDialog dialog(bus, display, false);
    TAccessibleTree tree = dialog.WaitForDialog();
    TOrca orca(bus, display);
    std::optional<int> ended = orca.WaitForExit(LinuxBuild().Patience());
    ASSERT_TRUE(ended) << "Orca runs on weston:\n" << orca.LogTail();
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(Joined(orca.Spoken()), "");
    EXPECT_NE(orca.Errors().find("KeyError: 'DISPLAY'"), std::string::npos) << orca.Errors();
    // The dialog is none the worse: its close box, through AT-SPI, ends it.
    const TAccessible* close = tree.Only(dialog.Dialog(tree), "push button", "Close");
    ASSERT_NE(close, nullptr) << "no close box in the title bar:" << tree.Listing();
    ASSERT_TRUE(dialog.Reader().Act(*close, "click"));
    dialog.ExpectEnded("the click on its close box");
}

}  // namespace
