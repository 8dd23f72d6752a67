// Each build's dialog under a seeded stream of random keys, clicks, pastes,
// Tab and arrow presses, with "Patch" among them, while the target now and
// then goes missing behind its back. Every action is played on a model of
// the dialog too, so each patch must write what the model's boxes hold, and
// each failed one must show its error box. Throughout, the program runs,
// its window stays, nothing writes "ultra.exe" but a patch, and no byte
// outside the eleven sites changes. At the end a known key is typed into
// every box and patched, and each site of the fixture must hold its box's.
//
// PADWRIGHT_SESSION_SECONDS sets the length (20 s), PADWRIGHT_SESSION_SEED
// the seed (a fresh one each run, printed), and PADWRIGHT_SESSION_STEPS
// stops after that many actions: a failure prints the line that replays it.
#include "session/clipboard_owner.h"
#include "cases/desktop_suite.h"
#include "cases/dialog_case.h"
#include "cases/dialog_model.h"
#include "cases/random_actions.h"

#include "support/fixed_facts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

const std::string NoFile = NoFileText;
const char AwayName[] = "ultra.away";  // where the target goes while missing
const std::size_t RecentCount = 400;   // actions shown with a failure
const TSeconds BoxFocusGrace = 10s;    // for an error box to take the keyboard

struct TSessionOptions {
    std::uint32_t Seed = 0;
    TSeconds Length{};
    std::optional<long> Steps;
};

std::optional<std::string> Setting(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

TSessionOptions Options()
{
    auto seed = Setting("PADWRIGHT_SESSION_SEED");
    auto steps = Setting("PADWRIGHT_SESSION_STEPS");
    auto seconds = Setting("PADWRIGHT_SESSION_SECONDS");
    TSessionOptions options;
    options.Seed = seed ? static_cast<std::uint32_t>(std::stoul(*seed)) : std::random_device{}();
    if (steps)
        options.Steps = std::stol(*steps);
    // A replay by steps runs as long as it takes.
    options.Length = TSeconds(seconds ? std::stod(*seconds) : steps ? 3600.0 : 20.0);
    return options;
}

// Wine makes nothing, or another key's character, of a character that the
// tests' keyboard lacks and binds to a spare key (é, €): the Windows build
// gets those by paste only.
bool TypesBeyondAscii(const TBuild& build)
{
    return std::string(build.Name()).rfind("win", 0) != 0;
}

std::size_t ButtonStop()
{
    for (std::size_t stop = 0; stop < TabStops().size(); ++stop)
        if (!TabStops()[stop].IsBox)
            return stop;
    throw std::logic_error("the dialog has no button");
}

// The place of a box ("Edit2") in the tab order.
std::size_t StopOf(const char* box)
{
    for (std::size_t stop = 0; stop < TabStops().size(); ++stop)
        if (std::string(TabStops()[stop].Name) == box)
            return stop;
    throw std::logic_error("no such box");
}

class TRandomSession {
public:
    TRandomSession(TBuild& build, TSession& session, TDialogCase& dialog, const TSessionOptions& options)
        : build_(build),
          session_(session),
          dialog_(dialog),
          options_(options),
          source_(options.Seed, TypesBeyondAscii(build)),
          folder_(fs::current_path()),  // the dialog's scratch folder, where it runs
          watch_(folder_),
          window_(session.Desktop.WindowsTitled(DialogCaption).at(0)),
          area_(dialog.Area())
    {
    }

    void Run();
    // Restores the target, types a known key into every box, and patches.
    void EndWithKnownKeys();

    std::string Summary() const;
    std::string Replay() const;
    std::string Recent() const;
    std::string Model() const { return model_.Describe(); }

private:
    void Perform(const TAction& action);
    void Press(const std::string& key);
    void Paste(const TAction& action);
    void Click(const TAction& action);
    void ChangeTarget(TTargetChange change);
    void ExpectPatchOutcome();
    void FocusErrorBox();
    void ExpectUndisturbed();
    TDesktop& Desktop() { return session_.Desktop; }

    TBuild& build_;
    TSession& session_;
    TDialogCase& dialog_;
    TSessionOptions options_;
    TActionSource source_;
    TDialogModel model_;
    fs::path folder_;
    TTargetWatch watch_;
    TWindow window_;  // the dialog's
    TScreenRect area_;
    std::unique_ptr<TClipboardOwner> pasted_;
    bool targetThere_ = true;
    int writes_ = 0;
    long steps_ = 0;
    int patches_ = 0, errorBoxes_ = 0, unfocusedBoxes_ = 0;
    std::deque<std::string> recent_;
    TSeconds took_{0};
};

void TRandomSession::Run()
{
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    while (elapsed() < options_.Length && (!options_.Steps || steps_ < *options_.Steps)) {
        ++steps_;
        Perform(source_.Next(targetThere_));
        if (::testing::Test::HasFailure())
            break;
    }
    took_ = elapsed();
}

void TRandomSession::EndWithKnownKeys()
{
    if (!targetThere_)
        ChangeTarget(TTargetChange::Back);
    // What the random actions left, patched; this also shows how a replay
    // cut short by PADWRIGHT_SESSION_STEPS stands.
    Perform(source_.ClickOn(ButtonStop()));
    if (::testing::Test::HasFailure())
        return;
    std::vector<TAction> keys = source_.KnownKeys();
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    for (const TAction& key : keys)
        texts.push_back(key.Ansi);
    // A click into the Start box, then the keyboard alone: Tab selects the
    // next box's key, so a typed key replaces it.
    Perform(source_.ClickOn(0));
    Perform(TAction(TAction::Press, "BackSpace"));
    for (std::size_t stop = 0; stop < keys.size() && !::testing::Test::HasFailure(); ++stop) {
        if (stop > 0)
            Perform(TAction(TAction::Press, "Tab"));
        if (TabStops()[stop].IsBox)
            Perform(keys[stop].Ansi.empty() ? TAction(TAction::Press, "BackSpace") : keys[stop]);
    }
    Perform(TAction(TAction::Press, "Tab"));     // round to the Start box
    Perform(TAction(TAction::Press, "Tab"));     // the button
    Perform(TAction(TAction::Press, "Return"));  // patches: what the model holds, the known keys
    if (::testing::Test::HasFailure())
        return;
    // Judged without the model: the fixture's own bytes at each site hold
    // the key typed into its input's box.
    const std::string contents = ReadAll(dialog_.Target());
    for (const TSiteFact& site : SiteFacts) {
        const std::string& typed = texts.at(StopOf(BoxOfInput(site.Input).Name));
        EXPECT_EQ(contents.at(site.Offset), typed.empty() ? '\0' : typed.front())
            << "at " << site.Offset << ", a site of " << site.Input;
    }
}

void TRandomSession::Perform(const TAction& action)
{
    recent_.push_back(std::to_string(steps_) + ": " + action.Describe());
    if (recent_.size() > RecentCount)
        recent_.pop_front();
    SCOPED_TRACE("step " + std::to_string(steps_) + ", " + action.Describe());
    switch (action.Kind) {
    case TAction::Press:
        Press(action.Text);
        break;
    case TAction::Type:
        Desktop().Type(action.Text);
        model_.Type(action.Ansi.front());
        break;
    case TAction::Paste:
        Paste(action);
        break;
    case TAction::Click:
        Click(action);
        break;
    case TAction::Target:
        ChangeTarget(action.Change);
        break;
    }
    if (!::testing::Test::HasFatalFailure())
        ExpectUndisturbed();
}

void TRandomSession::Press(const std::string& key)
{
    Desktop().Press(key);
    if (model_.Press(key))
        ExpectPatchOutcome();
}

void TRandomSession::Paste(const TAction& action)
{
    pasted_.reset();
    pasted_ = std::make_unique<TClipboardOwner>(session_.Server.Display(), action.Text);
    if (build_.WatchesClipboard()) {
        ASSERT_TRUE(WaitUntil([&] { return pasted_->Answered() > 0; }, build_.Patience()))
            << "nobody asked what the CLIPBOARD holds";
    }
    // A box fetches the text when Ctrl+V reaches it. Until it has, the next
    // key could come first, and the next paste's text could replace this one.
    if (model_.FocusOnBox()) {
        ASSERT_TRUE(PasteInto(Desktop(), *pasted_, build_.Patience()))
            << "the box never fetched the pasted text";
    } else {
        Desktop().Press("ctrl+v");
    }
    model_.Paste(action.Ansi);
}

void TRandomSession::Click(const TAction& action)
{
    // Scaled as the window is, by its actual width.
    double scale = static_cast<double>(area_.Width) / ClientWidth;
    Desktop().Click(area_.Left + static_cast<int>(std::lround(action.X * scale)),
                    area_.Top + static_cast<int>(std::lround(action.Y * scale)));
    if (action.Stop && model_.Click(*action.Stop))
        ExpectPatchOutcome();
}

void TRandomSession::ChangeTarget(TTargetChange change)
{
    const fs::path target = folder_ / TargetName, away = folder_ / AwayName;
    // Renames: the target keeps its bytes, and no write of ours is counted.
    switch (change) {
    case TTargetChange::Missing:
        fs::rename(target, away);
        break;
    case TTargetChange::Folder:
        fs::rename(target, away);
        fs::create_directory(target);
        break;
    case TTargetChange::Back:
        if (fs::is_directory(target))
            fs::remove(target);
        fs::rename(away, target);
        break;
    }
    targetThere_ = change == TTargetChange::Back;
}

void TRandomSession::ExpectPatchOutcome()
{
    if (targetThere_) {
        dialog_.ExpectPatched(model_.Sites());
        ++writes_;
        ++patches_;
        return;
    }
    FocusErrorBox();
    if (::testing::Test::HasFatalFailure())
        return;
    dialog_.ExpectErrorBox(NoFile);
    ++errorBoxes_;
    // Keys pressed before the window manager gives the keyboard back would
    // go nowhere.
    ASSERT_TRUE(WaitUntil([&] { return Desktop().Focused(window_); }, build_.Patience()))
        << "the dialog did not get the keyboard back after its error box";
}

// Now and then Wine and the window manager leave a new error box without
// the keyboard, the click that pressed "Patch" still focusing the dialog
// behind it. A user then clicks the box's title bar.
void TRandomSession::FocusErrorBox()
{
    std::vector<TWindow> boxes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            boxes = Desktop().WindowsTitled(build_.Title());
            return !boxes.empty();
        },
        build_.Patience()))
        << "no error box titled \"" << build_.Title() << "\"; on screen: " << Desktop().Titles();
    if (WaitUntil([&] { return Desktop().Focused(boxes.front()); }, BoxFocusGrace))
        return;
    ++unfocusedBoxes_;
    TScreenRect area = Desktop().Area(boxes.front());
    Desktop().Click(area.Left + area.Width / 2, area.Top - Desktop().Frame(boxes.front()).Top / 2);
}

// Checked after every action: the program still runs, shows its one
// window and no box it was not asked for, and has not written the target
// unless it patched.
void TRandomSession::ExpectUndisturbed()
{
    dialog_.ExpectOpen();
    EXPECT_EQ(Desktop().WindowsTitled(build_.Title()).size(), 0u)
        << "an error box without a failed patch; on screen: " << Desktop().Titles();
    EXPECT_EQ(watch_.Writes(), writes_) << "ultra.exe written without a patch";
}

std::string TRandomSession::Summary() const
{
    std::ostringstream line;
    line << "random session, " << build_.Name() << ": seed " << options_.Seed << ", " << steps_
         << " actions, " << patches_ << " patches, " << errorBoxes_ << " error boxes ("
         << unfocusedBoxes_ << " focused by a click), in "
         << static_cast<double>(std::lround(took_.count() * 10)) / 10.0 << " s";
    return line.str();
}

std::string TRandomSession::Replay() const
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return "PADWRIGHT_SESSION_SEED=" + std::to_string(options_.Seed) +
           " PADWRIGHT_SESSION_STEPS=" + std::to_string(steps_) + " desktop_tests --gtest_filter='" +
           test->test_suite_name() + "." + test->name() + "'";
}

std::string TRandomSession::Recent() const
{
    std::string list;
    for (const std::string& line : recent_)
        list += "  " + line + "\n";
    return list;
}

struct TSessionBuild {
    TBuild* Build;
};

// Names the build in test listings (rather than by its address).
void PrintTo(const TSessionBuild& each, std::ostream* out)
{
    *out << each.Build->Name();
}

class RandomSession : public TDesktopSuite<TSessionBuild> {};

TEST_P(RandomSession, KeepsEveryByteOutsideTheSites)
{
    TBuild& build = *GetParam().Build;
    if (build.Program().empty())
        GTEST_SKIP() << "no " << build.Name() << " program configured";
    ASSERT_TRUE(session_) << "no X server";
    TSessionOptions options = Options();
    // Bound before the program starts, so that it knows them from its first
    // look at the keyboard.
    if (TypesBeyondAscii(build))
        session_->Desktop.Provide(TypedBeyondAscii());
    TDialogCase dialog(build, *session_, {});
    ASSERT_FALSE(HasFatalFailure());
    TRandomSession random(build, *session_, dialog, options);
    random.Run();
    if (!HasFailure())
        random.EndWithKnownKeys();
    if (!HasFailure())
        dialog.Finish();
    std::cout << random.Summary() << std::endl;
    if (HasFailure())
        ADD_FAILURE() << "replay: " << random.Replay() << "\nthe last actions:\n" << random.Recent()
                      << "the model after them: " << random.Model();
}

INSTANTIATE_TEST_SUITE_P(Builds, RandomSession,
                         ::testing::Values(TSessionBuild{&LinuxBuild()}, TSessionBuild{&WindowsBuild()}),
                         [](const ::testing::TestParamInfo<TSessionBuild>& info) {
                             return std::string(info.param.Build->Name());
                         });

}  // namespace
