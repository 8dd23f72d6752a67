// What Orca says of the Linux dialog to a user who goes round it with Tab,
// twice, and then presses Patch where there is no "ultra.exe": at each stop
// of the tab order the box's label and its key, selected, or "Patch push
// button"; then the error box's message. Orca and the program run on an X
// display and a session bus of the test's own, and Orca's words are read
// from its debug log. Two runs give the same words.
#include "cases/dialog_case.h"
#include "readers/orca.h"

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

void HearARun(TRun& run)
{
    TSession session;
    // Given its folder, which holds no ultra.exe: the dialog at once, and
    // the error box at Patch.
    TDialogCase dialog(LinuxBuild(), session, {false, false, TArgument::Folder});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    TOrca orca(session.Bus, session.Server.Display());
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
    dialog.Press("Return");
    ASSERT_TRUE(WaitUntil([&] { return session.Desktop.WindowsTitled(LinuxBuild().Title()).empty(); }, patience))
        << "Enter did not dismiss the error box";
    // Orca ends first, woken by clicks into a box and the next.
    bool second = false;
    std::optional<int> ended = orca.End(
        [&] {
            dialog.Click(second ? "Edit3" : "Edit2");
            second = !second;
        },
        2 * patience);
    // Orca is the test's tool, not its subject: one that sleeps through its
    // SIGTERM is killed, and said so.
    if (ended)
        EXPECT_EQ(*ended, 0) << "Orca's exit code:\n" << orca.LogTail();
    else
        std::cout << "Orca did not end on SIGTERM within " << (2 * patience).count() << " s: killed\n";
    // The dialog closed as a keyboard's user closes it: it ends with 0,
    // and has written nothing.
    dialog.CreateTarget();
    dialog.Press("alt+F4");
    dialog.ExpectClosed();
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

}  // namespace
