// The desktop's clipboard manager, as GNOME's and KDE's settings daemons
// run one (the freedesktop clipboard-manager protocol):
// - it owns the CLIPBOARD_MANAGER selection;
// - a program asks it to SAVE_TARGETS, as GTK does when it ends;
// - it then takes the CLIPBOARD's text from that program, owns the
//   CLIPBOARD itself and hands the text out from then on.
#pragma once

#include "session/selection_server.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class TClipboardOwner;

class TClipboardManager {
public:
    explicit TClipboardManager(const std::string& display);
    ~TClipboardManager();
    TClipboardManager(const TClipboardManager&) = delete;
    TClipboardManager& operator=(const TClipboardManager&) = delete;

    // How many times a program asked it to save the CLIPBOARD.
    int SaveRequests() const { return saveRequests_; }
    // The text it holds since the last save; nothing before one.
    std::optional<std::string> Saved();

private:
    void Save(const union _XEvent& request);
    std::optional<std::string> FetchText(unsigned long requestTime);

    std::string display_;
    TSelectionServer selection_;  // first made, last gone
    _XDisplay* x_;
    TWindow window_;
    std::atomic<int> saveRequests_{0};
    std::mutex heldLock_;
    std::unique_ptr<TClipboardOwner> held_;  // owns the CLIPBOARD with the saved text
    std::optional<std::string> saved_;
};
