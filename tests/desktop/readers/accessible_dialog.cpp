/*
 * Runs the Linux program in a scratch folder and drives it through its accessible objects. A test
 * takes a tree from WaitForDialog, hands it to SetBox and PressPatch, then checks the file with
 * ExpectPatched. Two pieces of state tie the calls together: `writes_`, the number of writes the
 * watch should have seen, and `ended_`, which keeps the program's end from being checked twice.
 */
#include "readers/accessible_dialog.h"

#include "cases/project_files.h"
#include "session/x_desktop.h"

#include <gtest/gtest.h>

namespace {

const std::size_t TargetLength = 200000;

std::unique_ptr<TChildProcess> Started(const TSessionBus& bus,
                                       const std::map<std::string, std::string>& display,
                                       const fs::path& folder, bool withTarget,
                                       const TProgramReports& reports)
{
    std::map<std::string, std::string> environment = bus.Environment();
    // insert leaves a key that is already there, so the bus's values win over `display`'s, and
    // `display`'s input method over the default below.
    environment.insert(display.begin(), display.end());
    // GTK's own input method, unless `display` names one: with IBus or
    // Fcitx installed, GTK would take theirs in any locale.
    environment.insert({"GTK_IM_MODULE", "gtk-im-context-simple"});
    TLaunch launch{{InProject(PADWRIGHT_LINUX_PROGRAM)}, environment, folder, -1};
    // Started without an argument where there is no ultra.exe, it would
    // ask for the emulator's folder first.
    if (!withTarget)
        launch.Command.push_back(folder.string());
    launch.Unset = TSessionBus::Foreign();
    reports.Direct(launch);
    return std::make_unique<TChildProcess>(launch);
}

}  // namespace

// The order matters: the watch stands before the fixture is written, so that write counts too, and
// the program starts last, when its target is in place.
TAccessibleDialog::TAccessibleDialog(const TSessionBus& bus,
                                     const std::map<std::string, std::string>& display,
                                     bool withTarget)
    : bus_(bus), display_(display), watch_(folder_.Path(), TargetName)
{
    if (withTarget)
        CreateTarget();
    program_ = Started(bus, display, folder_.Path(), withTarget, reports_);
}

TAccessibleDialog::~TAccessibleDialog()
{
    // An exception leaving a destructor would end the whole test run, so it becomes a failure of
    // this test.
    try {
        Close();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    program_->Stop(5s);
}

void TAccessibleDialog::Close()
{
    if (ended_)
        return;
    auto x = display_.find("DISPLAY");
    // Without DISPLAY no window manager can be asked from here; the destructor's Stop then ends
    // the program.
    if (program_->Running() && x == display_.end()) {
        ended_ = true;
        ADD_FAILURE() << "the program was killed: the test did not close its dialog";
        return;
    }
    if (program_->Running()) {
        TDesktop desktop(x->second);
        for (TWindow window : desktop.WindowsTitled(DialogCaption))
            desktop.RequestClose(window);
    }
    ExpectEnded("the close of its dialog by the window manager");
}

void TAccessibleDialog::ExpectEnded(const std::string& closing)
{
    // Set before the check, so that the destructor does not repeat one that failed. The `::` is
    // needed because this member hides the free function.
    ended_ = true;
    ::ExpectEnded(*program_, reports_, 0, closing, Patience);
}

const TAccessible& TAccessibleDialog::Dialog(const TAccessibleTree& tree)
{
    // The result points into `tree`, which must outlive it.
    for (const TAccessible* window : tree.Windows())
        if (window->Name == DialogCaption)
            return *window;
    throw std::runtime_error("no window named \"" + std::string(DialogCaption) +
                             "\" among the program's objects:" + tree.Listing());
}

TAccessibleTree TAccessibleDialog::WaitForDialog()
{
    auto shown = [](const TAccessibleTree& tree) {
        std::vector<const TAccessible*> windows = tree.Windows();
        return windows.size() == 1 && windows.front()->Name == DialogCaption &&
               tree.Showing(*windows.front(), EditRoles).size() == 10;
    };
    std::optional<TAccessibleTree> tree = Reader().ReadUntil(shown, Patience);
    // ReadUntil also hands back its last tree on a timeout, hence the second test.
    if (tree && shown(*tree))
        return *tree;
    // Asked first, since an ended program is missing from the bus as well and its exit code tells
    // more.
    if (!program_->Running())
        throw std::runtime_error("the program ended at start, exit code " +
                                 std::to_string(*program_->WaitForExit(0s)));
    if (!tree)
        throw std::runtime_error("the program is not listed on the accessibility bus");
    throw std::runtime_error("no dialog with ten boxes among the program's objects:" +
                             tree->Listing());
}

void TAccessibleDialog::SetBox(const TAccessibleTree& tree, const std::string& name,
                               const std::string& text)
{
    const TAccessible& dialog = Dialog(tree);
    const TAccessible* box = nullptr;
    // The first role with exactly one match wins; two boxes of the same role and name count as
    // none.
    for (const std::string& role : EditRoles)
        box = box ? box : tree.Only(dialog, role, name);
    ASSERT_NE(box, nullptr) << "no one box named \"" << name << "\":" << tree.Listing();
    ASSERT_TRUE(Reader().SetTexts({{box, text}})) << "the box \"" << name << "\" refused its text";
}

void TAccessibleDialog::PressPatch(const TAccessibleTree& tree)
{
    const TAccessible* button = tree.Only(Dialog(tree), "push button", "Patch");
    ASSERT_NE(button, nullptr) << "no one button \"Patch\":" << tree.Listing();
    ASSERT_TRUE(Reader().Act(*button, "click")) << "the button \"Patch\" refused its click";
}

void TAccessibleDialog::CreateTarget()
{
    WriteFixture(folder_.Path() / TargetName, TargetLength);
    ++writes_;
}

void TAccessibleDialog::ExpectPatched(const std::string& keys)
{
    // With the fixture written once, the first patch is awaited as write 2, the next as write 3.
    ++writes_;
    ASSERT_TRUE(watch_.WaitForWrites(writes_, Patience)) << "no patch of ultra.exe";
    // The wait may end with more writes than expected; this catches a patch that wrote twice.
    EXPECT_EQ(watch_.Writes(), writes_) << "ultra.exe written more often than patched";
    std::string contents = ReadAll(folder_.Path() / TargetName);
    // Fatal, because the checks below read at offsets that need the full length.
    ASSERT_EQ(contents.size(), TargetLength);
    EXPECT_EQ(SiteBytes(contents), keys);
    EXPECT_TRUE(OnlySitesDiffer(contents, TargetLength)) << "bytes outside the sites changed";
}
