// The Linux dialog's keys through the input methods that desktops type
// with, IBus and Fcitx 5, on X11 (Xvfb and openbox) and on Wayland
// (weston's headless backend with a keyboard of the tests'), each daemon on
// the session's own bus and reached through GTK's module as the desktop
// sets GTK_IM_MODULE. Keys are real key presses (XTest; weston's seat),
// the boxes are read through AT-SPI, the keys patched from the fixture's
// bytes. Patch is clicked on X11, where the click takes the focus from the
// box; on Wayland, which gives the tests no pointer, it is pressed through
// AT-SPI, the box keeping the focus.
#include "readers/accessible_dialog.h"
#include "session/input_method.h"
#include "session/wayland_compositor.h"
#include "session/wayland_keyboard.h"
#include "session/x_desktop.h"
#include "session/x_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

enum class TServer { X11, Wayland };

struct TTypingRow {
    const char* Name;
    TMethod Method;
    TServer Server;
    const char* Engine;  // selected once the dialog has the focus, in the Start box
    // Key chords (X's keysym names) one after another; "@off" and "@on"
    // switch the engine off and on.
    const char* Keys;
    const char* Input;    // the box read after the keys, by its label
    const char* BoxText;  // what it shows then, UTF-8
    const char* Sites;    // the patch's bytes at the eleven sites, in site order
    // Keys typed after the patch, and what the box shows then: what shows
    // that a pre-edit was there.
    const char* After = "";
    const char* AfterText = "";
};

void PrintTo(const TTypingRow& row, std::ostream* out) { *out << row.Name; }

// The Start box has the focus at start, its key selected. Each row of an
// input method's block on one display as on the other.
// - Layout: each key arrives as typed; Tab goes through the tab order
//   (Start, the button, A, B, Z, Left C, ...); Left and Right move the caret (a
//   BackSpace before the key deletes nothing, after it the key); Up and
//   Down move it as Left and Right do; a key into a full box is refused.
// - Composing: "é" composed of two or three keys is one key, 0xE9.
// - Chinese: a committed 你 is refused, the box keeping its selected key,
//   which the next key replaces.
// - A pre-edit open at Patch: the click on X11 takes the focus from the
//   box, and both input methods drop the pre-edit then; on Wayland it stays
//   open, and Return afterwards commits its letters, the first of which the
//   box takes.
// - Off and on while a pre-edit is open: IBus drops the pre-edit, leaving
//   the box as it was, its key selected, which the next key replaces.
//   Fcitx's pinyin commits the pre-edit's letters on the switch (its
//   "Commit current preedit", the default), in every program: the box
//   takes the first, as it takes them typed.
const char LayoutKeys[] = "q Tab Tab w Tab Left BackSpace Right BackSpace e Tab Up BackSpace Tab Up Down BackSpace u";
const char LayoutSites[] = "quLIKuweZCV";

const TTypingRow TypingRows[] = {
    {"IBusX11Layout", TMethod::IBus, TServer::X11, "xkb:us::eng", LayoutKeys, "Left C", "u", LayoutSites},
    {"IBusX11ComposedByM17n", TMethod::IBus, TServer::X11, "m17n:t:latn-post", "e apostrophe Tab", "Start", "é", "\xE9" "FLIKFAXZCV"},
    {"IBusX11PinyinCommitRefused", TMethod::IBus, TServer::X11, "libpinyin", "n i space 1", "Start", "1", "1FLIKFAXZCV"},
    {"IBusX11PinyinPreeditAtPatch", TMethod::IBus, TServer::X11, "libpinyin", "n i", "Start", "S", "SFLIKFAXZCV"},
    {"IBusX11PinyinOffAndOn", TMethod::IBus, TServer::X11, "libpinyin", "n i @off @on 1", "Start", "1", "1FLIKFAXZCV"},
    {"IBusWaylandLayout", TMethod::IBus, TServer::Wayland, "xkb:us::eng", LayoutKeys, "Left C", "u", LayoutSites},
    {"IBusWaylandComposedByM17n", TMethod::IBus, TServer::Wayland, "m17n:t:latn-post", "e apostrophe Tab", "Start", "é", "\xE9" "FLIKFAXZCV"},
    {"IBusWaylandPinyinCommitRefused", TMethod::IBus, TServer::Wayland, "libpinyin", "n i space 1", "Start", "1", "1FLIKFAXZCV"},
    {"IBusWaylandPinyinPreeditAtPatch", TMethod::IBus, TServer::Wayland, "libpinyin", "n i", "Start", "S", "SFLIKFAXZCV", "Return", "n"},
    {"IBusWaylandPinyinOffAndOn", TMethod::IBus, TServer::Wayland, "libpinyin", "n i @off @on 1", "Start", "1", "1FLIKFAXZCV"},
    {"FcitxX11Layout", TMethod::Fcitx, TServer::X11, "keyboard-us", LayoutKeys, "Left C", "u", LayoutSites},
    {"FcitxX11Composed", TMethod::Fcitx, TServer::X11, "keyboard-us", "Multi_key apostrophe e", "Start", "é", "\xE9" "FLIKFAXZCV"},
    {"FcitxX11PinyinCommitRefused", TMethod::Fcitx, TServer::X11, "pinyin", "n i space 1", "Start", "1", "1FLIKFAXZCV"},
    {"FcitxX11PinyinPreeditAtPatch", TMethod::Fcitx, TServer::X11, "pinyin", "n i", "Start", "S", "SFLIKFAXZCV"},
    {"FcitxX11PinyinOffAndOn", TMethod::Fcitx, TServer::X11, "pinyin", "n i @off @on", "Start", "n", "nFLIKFAXZCV"},
    {"FcitxWaylandLayout", TMethod::Fcitx, TServer::Wayland, "keyboard-us", LayoutKeys, "Left C", "u", LayoutSites},
    {"FcitxWaylandComposed", TMethod::Fcitx, TServer::Wayland, "keyboard-us", "Multi_key apostrophe e", "Start", "é", "\xE9" "FLIKFAXZCV"},
    {"FcitxWaylandPinyinCommitRefused", TMethod::Fcitx, TServer::Wayland, "pinyin", "n i space 1", "Start", "1", "1FLIKFAXZCV"},
    {"FcitxWaylandPinyinPreeditAtPatch", TMethod::Fcitx, TServer::Wayland, "pinyin", "n i", "Start", "S", "SFLIKFAXZCV", "Return", "n"},
    {"FcitxWaylandPinyinOffAndOn", TMethod::Fcitx, TServer::Wayland, "pinyin", "n i @off @on", "Start", "n", "nFLIKFAXZCV"},
};

// The display of a row, its keyboard, and Patch as its user reaches it.
class TTypingSession {
public:
    virtual ~TTypingSession() = default;
    virtual const TSessionBus& Bus() const = 0;
    virtual std::map<std::string, std::string> Display() const = 0;
    virtual bool Focused() = 0;  // the dialog has the keyboard's focus
    virtual void Press(const std::string& chord) = 0;
    virtual void PressPatch(TAccessibleDialog& dialog, const TAccessibleTree& tree) = 0;
};

class TX11Typing : public TTypingSession {
public:
    TX11Typing() : server_({}), bus_(server_.Display())
    {
        // The compose key on Right Alt, as a desktop's keyboard settings
        // give it, before the program and the desktop read the keyboard.
        TRunResult options = RunToEnd(
            {{"/usr/bin/setxkbmap", "-option", "compose:ralt"}, {{"DISPLAY", server_.Display()}}, {}, -1}, 30s);
        if (options.ExitCode != 0)
            throw std::runtime_error("setxkbmap failed: " + options.Output);
        desktop_ = std::make_unique<TDesktop>(server_.Display());
    }
    const TSessionBus& Bus() const override { return bus_; }
    std::map<std::string, std::string> Display() const override { return {{"DISPLAY", server_.Display()}}; }
    bool Focused() override
    {
        std::vector<TWindow> shown = desktop_->WindowsTitled(DialogCaption);
        return shown.size() == 1 && desktop_->Focused(shown.front());
    }
    void Press(const std::string& chord) override { desktop_->Press(chord); }
    void PressPatch(TAccessibleDialog&, const TAccessibleTree&) override
    {
        std::vector<TWindow> shown = desktop_->WindowsTitled(DialogCaption);
        ASSERT_EQ(shown.size(), 1u) << desktop_->Titles();
        // Where the layout puts it, scaled by the window's width: the font's
        // size makes the dialog a little more than its layout.
        TScreenRect area = desktop_->Area(shown.front());
        double scale = static_cast<double>(area.Width) / ClientWidth;
        desktop_->Click(area.Left + static_cast<int>(std::lround((PatchButton.Left + PatchButton.Width / 2.0) * scale)),
                        area.Top + static_cast<int>(std::lround((PatchButton.Top + PatchButton.Height / 2.0) * scale)));
    }

private:
    TXServer server_;
    TSessionBus bus_;
    std::unique_ptr<TDesktop> desktop_;
};

class TWaylandTyping : public TTypingSession {
public:
    TWaylandTyping() : weston_(bus_.RuntimeFolder(), true), keyboard_(weston_.Keyboard()) {}
    const TSessionBus& Bus() const override { return bus_; }
    std::map<std::string, std::string> Display() const override { return {{"WAYLAND_DISPLAY", weston_.Socket()}}; }
    bool Focused() override { return keyboard_.Focused(); }
    void Press(const std::string& chord) override { keyboard_.Press(chord); }
    void PressPatch(TAccessibleDialog& dialog, const TAccessibleTree& tree) override { dialog.PressPatch(tree); }

private:
    TSessionBus bus_;
    TWaylandCompositor weston_;
    TWaylandKeyboard keyboard_;
};

// What the box labelled `input` shows, once it shows `expected` or the
// patience is over.
std::string BoxText(TAccessibleDialog& dialog, const std::string& input, const std::string& expected)
{
    std::string shown = "(no such box)";
    auto holds = [&](const TAccessibleTree& tree) {
        const TAccessible& window = dialog.Dialog(tree);
        for (const std::string& role : EditRoles)
            if (const TAccessible* box = tree.Only(window, role, input))
                shown = box->Text;
        return shown == expected;
    };
    dialog.Reader().ReadUntil(holds, Patience);
    return shown;
}

void Type(TTypingSession& session, TInputMethod& method, TAccessibleDialog& dialog, const std::string& chords)
{
    std::istringstream keys(chords);
    for (std::string key; keys >> key;) {
        if (key == "@off")
            method.SwitchOff();
        else if (key == "@on")
            method.SwitchOn();
        else
            session.Press(key);
        // As a user types, each key done before the next: the input method
        // has answered it, and the program, which answers the reader only
        // between its events, has taken the answer. Keys sent at once may
        // pass each other there: Fcitx's commit of one after the program
        // moved the focus on the next.
        method.Sync();
        dialog.Reader().Read();
    }
}

class LinuxInputMethods : public ::testing::TestWithParam<TTypingRow> {};

TEST_P(LinuxInputMethods, BoxesTakeWhatTheEngineCommits)
{
    const TTypingRow& row = GetParam();
    std::unique_ptr<TTypingSession> session;
    if (row.Server == TServer::X11)
        session = std::make_unique<TX11Typing>();
    else
        session = std::make_unique<TWaylandTyping>();
    TInputMethod method(row.Method, session->Bus(), session->Display());
    std::map<std::string, std::string> environment = session->Display();
    for (const auto& [name, value] : method.Environment())
        environment[name] = value;
    TAccessibleDialog dialog(session->Bus(), environment, true);
    TAccessibleTree tree = dialog.WaitForDialog();
    ASSERT_TRUE(WaitUntil([&] { return session->Focused(); }, Patience)) << "the dialog never had the keyboard";
    method.Select(row.Engine);

    Type(*session, method, dialog, row.Keys);
    EXPECT_EQ(BoxText(dialog, row.Input, row.BoxText), row.BoxText) << "the box " << row.Input;
    session->PressPatch(dialog, tree);
    ASSERT_FALSE(HasFatalFailure());
    dialog.ExpectPatched(row.Sites);
    if (*row.After) {
        Type(*session, method, dialog, row.After);
        EXPECT_EQ(BoxText(dialog, row.Input, row.AfterText), row.AfterText) << "the box " << row.Input << " after the patch";
    }
    if (row.Server == TServer::Wayland) {  // no window manager to close it
        const TAccessible* close = tree.Only(dialog.Dialog(tree), "push button", "Close");
        ASSERT_NE(close, nullptr) << "no close box in the title bar:" << tree.Listing();
        ASSERT_TRUE(dialog.Reader().Act(*close, "click"));
        dialog.ExpectEnded("the click on its close box");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LinuxInputMethods, ::testing::ValuesIn(TypingRows),
                         [](const ::testing::TestParamInfo<TTypingRow>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
