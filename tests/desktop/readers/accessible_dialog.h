// The Linux dialog met as a screen reader's user meets it: started on a
// display of the tests' own (X or Wayland) with a session bus of their own,
// in a scratch folder that holds (or lacks) a fixture "ultra.exe", and read
// and driven through AT-SPI alone. What it patched is read from the
// fixture's bytes.
#pragma once

#include "session/child_process.h"
#include "session/program_end.h"
#include "readers/screen_reader.h"
#include "session/session_bus.h"
#include "session/target_watch.h"

#include "support/target_file.h"

#include <map>
#include <memory>
#include <string>

class TAccessibleDialog {
public:
    // `display`: DISPLAY or WAYLAND_DISPLAY, with its value, and any more
    // of the program's environment (an input method's); the other display
    // is left out of it. Without the target, the
    // program is given its folder, so that it asks for none.
    TAccessibleDialog(const TSessionBus& bus, const std::map<std::string, std::string>& display,
                      bool withTarget);
    // Closes the dialog if it still runs and checks the program's end, as
    // ExpectEnded does.
    ~TAccessibleDialog();
    TAccessibleDialog(const TAccessibleDialog&) = delete;
    TAccessibleDialog& operator=(const TAccessibleDialog&) = delete;

    TScreenReader Reader() const { return {bus_.Environment(), program_->Pid()}; }
    TChildProcess& Program() { return *program_; }

    // Waits until the program is listed on the bus with one window, a
    // dialog named after the caption, showing its ten boxes; throws what
    // it found instead when that does not come.
    TAccessibleTree WaitForDialog();
    // The dialog's window in `tree`; throws if there is none.
    const TAccessible& Dialog(const TAccessibleTree& tree);
    // The box named `name` gets `text` through its editable-text interface.
    void SetBox(const TAccessibleTree& tree, const std::string& name, const std::string& text);
    // Does the action "click" of the dialog's button named "Patch".
    void PressPatch(const TAccessibleTree& tree);

    // The program ended after `closing` (the user's close of its dialog)
    // with exit code 0 and no sanitizer's report.
    void ExpectEnded(const std::string& closing);

    void CreateTarget();  // writes the fixture (again)
    // The next patch happens, and leaves the fixture with `keys` at its
    // eleven sites (in the order they are written) and its own bytes
    // everywhere else.
    void ExpectPatched(const std::string& keys);

private:
    // Closes the dialog on X as its close box does; on Wayland a test
    // closes it through AT-SPI itself.
    void Close();

    const TSessionBus& bus_;
    std::map<std::string, std::string> display_;
    TScratchDir folder_;
    TTargetWatch watch_;
    TProgramReports reports_;
    std::unique_ptr<TChildProcess> program_;
    bool ended_ = false;  // its end checked
    int writes_ = 0;  // expected: ours and the patches
};

// How long the program may take to show itself or to react.
const TSeconds Patience = 30s;
