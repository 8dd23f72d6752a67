/*
 * Runs the program in a folder that a file watch covers, works its dialog through accessibility
 * objects and checks the bytes it patches. A test first gets a tree from WaitForDialog, then
 * passes it to SetBox and PressPatch, and ends with ExpectPatched. The count writes_ ties the
 * steps together: CreateTarget and ExpectPatched each add the one write they stand for, so the
 * watch's total must match it after every patch.
 */
#include "accessible_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The eleven places of the keys in "ultra.exe", in the order they are
// written; Left C is there twice.
const std::size_t SiteOffsets[] = {160088, 160113, 160193, 160209, 160225, 160241,
                                   160257, 160273, 160289, 160305, 160321};
// Must stay above the last site, 160321, since ExpectPatched indexes the contents by site once it
// has checked this length.
const std::size_t TargetLength = 200000;
const char Target[] = "ultra.exe";
const char Caption[] = "Padwright by Belcor + Tessaly_";

std::unique_ptr<TChildProcess> Started(const TSessionBus& bus,
                                       const std::map<std::string, std::string>& display,
                                       const fs::path& folder, bool withTarget)
{
    // insert keeps a key that is already there, so the bus's value wins where both maps have it.
    std::map<std::string, std::string> environment = bus.Environment();
    environment.insert(display.begin(), display.end());
    TLaunch launch{{PADWRIGHT_LINUX_PROGRAM}, environment, folder, -1};
    // Started without an argument where there is no ultra.exe, it would
    // ask for the emulator's folder first.
    if (!withTarget)
        launch.Command.push_back(folder.string());
    launch.Unset = TSessionBus::Foreign();
    return std::make_unique<TChildProcess>(launch);
}

bool IsSite(std::size_t offset)
{
    return std::find(std::begin(SiteOffsets), std::end(SiteOffsets), offset) != std::end(SiteOffsets);
}

}  // namespace

TAccessibleDialog::TAccessibleDialog(const TSessionBus& bus,
                                     const std::map<std::string, std::string>& display,
                                     bool withTarget)
    : bus_(bus), watch_(folder_.Path(), Target)
{
    // The watch already exists here, so creating the file counts as a write. The file must also be
    // there before the program starts without a folder argument.
    if (withTarget)
        CreateTarget();
    program_ = Started(bus, display, folder_.Path(), withTarget);
}

TAccessibleDialog::~TAccessibleDialog()
{
    // Runs before the members are destroyed, so the folder and the watch outlast the program.
    program_->Stop(5s);
}

const TAccessible& TAccessibleDialog::Dialog(const TAccessibleTree& tree)
{
    for (const TAccessible* window : tree.Windows())
        if (window->Name == Caption)
            return *window;
    throw std::runtime_error("no window named \"" + std::string(Caption) +
                             "\" among the program's objects:" + tree.Listing());
}

TAccessibleTree TAccessibleDialog::WaitForDialog()
{
    auto shown = [](const TAccessibleTree& tree) {
        std::vector<const TAccessible*> windows = tree.Windows();
        return windows.size() == 1 && windows.front()->Name == Caption &&
               tree.Showing(*windows.front(), EditRoles).size() == 10;
    };
    // The tree that comes back may still fail the condition, so it is tested again. The throws
    // below then go from the most basic cause to the least: program ended, not listed, wrong
    // contents.
    std::optional<TAccessibleTree> tree = Reader().ReadUntil(shown, Patience);
    if (tree && shown(*tree))
        return *tree;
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
    WriteFixture(folder_.Path() / Target, TargetLength);
    ++writes_;
}

void TAccessibleDialog::ExpectPatched(const std::string& keys)
{
    // Counted before the wait, which is for the total since the start: with the file created by
    // the test, the first patch waits for 2 writes and the second for 3.
    ++writes_;
    ASSERT_TRUE(watch_.WaitForWrites(writes_, Patience)) << "no patch of ultra.exe";
    EXPECT_EQ(watch_.Writes(), writes_) << "ultra.exe written more often than patched";
    std::string contents = ReadAll(folder_.Path() / Target);
    ASSERT_EQ(contents.size(), TargetLength);
    // One character per site in offset order, so `keys` needs eleven: in "QFLIKFAXZCV" both F's
    // are Left C, at 160113 and 160241.
    std::string sites;
    for (std::size_t offset : SiteOffsets)
        sites += contents[offset];
    EXPECT_EQ(sites, keys);
    std::size_t changed = 0;
    // The cast matters where char is signed: a byte from 128 up would be negative and never equal
    // its unsigned value.
    for (std::size_t i = 0; i < TargetLength; ++i)
        changed += !IsSite(i) && static_cast<std::uint8_t>(contents[i]) != FixtureByte(i);
    EXPECT_EQ(changed, 0u) << "bytes outside the sites changed";
}
