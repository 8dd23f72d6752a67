// The Linux dialog on Wayland without X: started on weston's headless
// backend with WAYLAND_DISPLAY set and no DISPLAY, it shows its window as a
// Wayland client, is read and patched through AT-SPI, and its window's
// close ends it with exit code 0.
#include "readers/accessible_dialog.h"
#include "session/wayland_compositor.h"

#include <gtest/gtest.h>

namespace {

TEST(LinuxWayland, DialogIsAWaylandClientPatchedAndClosedThroughAtSpi)
{
    TSessionBus bus;
    TWaylandCompositor weston(bus.RuntimeFolder());
    TAccessibleDialog dialog(bus, {{"WAYLAND_DISPLAY", weston.Socket()}}, true);
    TAccessibleTree tree = dialog.WaitForDialog();
    const TAccessible& window = dialog.Dialog(tree);
    EXPECT_EQ(window.Role, "dialog");
    // The compositor was asked for a window of that title.
    std::string log = weston.ProtocolLog();
    EXPECT_NE(log.find(".set_title(\"" + std::string(DialogCaption) + "\")"), std::string::npos)
        << "no xdg_toplevel.set_title of the caption in weston's log:\n" << log;

    dialog.SetBox(tree, "Start", "Q");
    dialog.PressPatch(tree);
    ASSERT_FALSE(HasFatalFailure());
    dialog.ExpectPatched("QFLIKFAXZCV");

    // Wayland leaves the frame to the client: GTK draws its title bar, whose
    // close box is a button.
    const TAccessible* close = tree.Only(window, "push button", "Close");
    ASSERT_NE(close, nullptr) << "no close box in the title bar:" << tree.Listing();
    ASSERT_TRUE(dialog.Reader().Act(*close, "click"));
    dialog.ExpectEnded("the click on its close box");
    EXPECT_FALSE(dialog.Reader().Read()) << "the program is still listed on the bus";
}

}  // namespace
