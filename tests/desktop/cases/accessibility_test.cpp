// What a screen reader finds of the Linux dialog on X (Xvfb and openbox),
// read through AT-SPI as Orca reads it: the dialog named after its caption,
// each box named and labelled by the label that stands over it on screen,
// the one button, the error box; and patches made through AT-SPI alone.
// Each test has an X server and a session bus of its own.
#include "readers/accessible_dialog.h"
#include "session/x_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The labels' texts, which name the inputs, in their boxes' order, which is
// their reading order.
std::vector<std::string> LabelTexts()
{
    std::vector<std::string> texts;
    texts.reserve(BoxFacts.size());
    for (const TBoxFact& box : BoxFacts)
        texts.emplace_back(box.Label);
    return texts;
}

struct TOnX {
    TXServer Server{TDisplaySettings{}};
    TSessionBus Bus;
    std::map<std::string, std::string> Display() const { return {{"DISPLAY", Server.Display()}}; }
};

// The label of `text` on screen in `window`; throws unless there is
// exactly one.
const TAccessible& Label(const TAccessibleTree& tree, const TAccessible& window,
                         const std::string& text)
{
    const TAccessible* label = tree.Only(window, "label", text);
    if (!label)
        throw std::runtime_error("no one label \"" + text + "\" on screen:" + tree.Listing());
    return *label;
}

// The box that stands just under `label` on screen: the nearest one below
// its middle whose width spans the label's left edge. Read from where the
// objects are drawn, not from what they say of each other.
const TAccessible* BoxUnder(const TAccessibleTree& tree, const TAccessible& window,
                            const TAccessible& label)
{
    if (!label.Extents)
        return nullptr;
    const TExtents& over = *label.Extents;
    const TAccessible* nearest = nullptr;
    for (const TAccessible* box : tree.Showing(window, EditRoles)) {
        if (!box->Extents)
            continue;
        const TExtents& at = *box->Extents;
        bool under = at.Top >= over.Top + over.Height / 2 && at.Left <= over.Left &&
                     over.Left < at.Right();
        if (under && (!nearest || at.Top < nearest->Extents->Top))
            nearest = box;
    }
    return nearest;
}

TEST(LinuxAccessibility, BoxesAreNamedAndLabelledByTheLabelOverThemAndOneButtonIsPatch)
{
    TOnX x;
    TAccessibleDialog dialog(x.Bus, x.Display(), true);
    TAccessibleTree tree = dialog.WaitForDialog();
    EXPECT_EQ(tree.At("")->Name, "padwright") << "the application's name";
    std::vector<const TAccessible*> windows = tree.Windows();
    ASSERT_EQ(windows.size(), 1u) << tree.Listing();
    const TAccessible& window = *windows.front();
    EXPECT_EQ(window.Role, "dialog");

    std::vector<std::string> names;
    for (const TAccessible* box : tree.Showing(window, EditRoles))
        names.push_back(box->Name);
    std::vector<std::string> expected = LabelTexts();
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "the boxes' names";

    for (const std::string& text : LabelTexts()) {
        SCOPED_TRACE("the label \"" + text + "\"");
        const TAccessible& label = Label(tree, window, text);
        const TAccessible* box = BoxUnder(tree, window, label);
        ASSERT_NE(box, nullptr) << "no box under it:" << tree.Listing();
        EXPECT_EQ(box->Name, text) << "the name of the box under it";
        EXPECT_EQ(box->LabelledBy, std::vector<std::string>{label.Path})
            << "what the box under it is labelled by";
    }

    std::vector<const TAccessible*> buttons = tree.Showing(window, {"push button"});
    ASSERT_EQ(buttons.size(), 1u) << tree.Listing();
    EXPECT_EQ(buttons.front()->Name, "Patch");
}

// Each label, and the key given to the box that stands under it on screen.
struct TKeyUnderLabel {
    const char* Label;
    const char* Key;
};
const TKeyUnderLabel KeysUnderLabels[] = {
    {"Start", "1"},  {"A", "2"},      {"B", "3"},       {"Z", "4"}, {"Left C", "5"},
    {"Up C", "6"},   {"Down C", "7"}, {"Right C", "8"}, {"L", "9"}, {"R", "0"},
};

TEST(LinuxAccessibility, PatchesWithKeysGivenThroughEditableTextAndTheButtonsAction)
{
    TOnX x;
    TAccessibleDialog dialog(x.Bus, x.Display(), true);
    TAccessibleTree tree = dialog.WaitForDialog();
    dialog.SetBox(tree, "Start", "Q");
    dialog.PressPatch(tree);
    ASSERT_FALSE(HasFatalFailure());
    dialog.ExpectPatched("QFLIKFAXZCV");

    // Each label's input takes the key of the box that stands under it.
    const TAccessible& window = dialog.Dialog(tree);
    std::vector<std::pair<const TAccessible*, std::string>> keys;
    for (const TKeyUnderLabel& each : KeysUnderLabels) {
        const TAccessible* box = BoxUnder(tree, window, Label(tree, window, each.Label));
        ASSERT_NE(box, nullptr) << "no box under \"" << each.Label << "\":" << tree.Listing();
        keys.emplace_back(box, each.Key);
    }
    ASSERT_TRUE(dialog.Reader().SetTexts(keys)) << "a box refused its key";
    dialog.PressPatch(tree);
    ASSERT_FALSE(HasFatalFailure());
    // Start, Left C, Right C, Up C, Down C, Left C, A, B, Z, L, R.
    dialog.ExpectPatched("15867523490");
}

TEST(LinuxAccessibility, ErrorBoxIsAnAlertWithTheTitleTheMessageAndOneOkButton)
{
    TOnX x;
    TAccessibleDialog dialog(x.Bus, x.Display(), false);
    TAccessibleTree tree = dialog.WaitForDialog();
    const TAccessible& window = dialog.Dialog(tree);
    dialog.PressPatch(tree);
    ASSERT_FALSE(HasFatalFailure());

    std::optional<TAccessibleTree> shown = dialog.Reader().ReadUntil(
        [](const TAccessibleTree& now) { return now.Windows().size() == 2; }, Patience);
    ASSERT_TRUE(shown && shown->Windows().size() == 2)
        << "no second window:" << (shown ? shown->Listing() : "");
    std::vector<const TAccessible*> windows = shown->Windows();
    const TAccessible& box = *(windows.front()->Path == window.Path ? windows.back() : windows.front());
    EXPECT_TRUE(box.Role == "alert" || box.Role == "dialog") << box.Role;
    EXPECT_EQ(box.Name, "padwright");
    std::vector<std::string> texts;
    for (const TAccessible* label : shown->Showing(box, {"label"}))
        if (!label->Name.empty())
            texts.push_back(label->Name);
    EXPECT_EQ(texts, std::vector<std::string>{NoFileText}) << shown->Listing();
    std::vector<const TAccessible*> buttons = shown->Showing(box, {"push button"});
    ASSERT_EQ(buttons.size(), 1u) << shown->Listing();
    EXPECT_EQ(buttons.front()->Name, "OK");

    // OK takes the box away; the dialog goes on and patches once the file is there.
    ASSERT_TRUE(dialog.Reader().Act(*buttons.front(), "click"));
    std::optional<TAccessibleTree> after = dialog.Reader().ReadUntil(
        [](const TAccessibleTree& now) { return now.Windows().size() == 1; }, Patience);
    ASSERT_TRUE(after && after->Windows().size() == 1) << "the error box stays";
    ASSERT_TRUE(dialog.Program().Running());
    dialog.CreateTarget();
    dialog.PressPatch(*after);
    ASSERT_FALSE(HasFatalFailure());
    dialog.ExpectPatched(DefaultSites);
}

}  // namespace
