// Puts text on the CLIPBOARD, as a program the user copied from would:
// owns the selection on a connection of its own and answers every program
// that asks for it, until destroyed or until someone else takes it.
#pragma once

#include "session/selection_server.h"
#include "session/x_desktop.h"

#include <atomic>
#include <string>

class TClipboardOwner {
public:
    TClipboardOwner(const std::string& display, std::string text);
    ~TClipboardOwner();
    TClipboardOwner(const TClipboardOwner&) = delete;
    TClipboardOwner& operator=(const TClipboardOwner&) = delete;

    TWindow Owner() const { return selection_.Window(); }
    // How many requests for the selection it has answered, and how many of
    // them for the text itself.
    int Answered() const { return answered_; }
    int TextsGiven() const { return textsGiven_; }

private:
    void Answer(const union _XEvent& request);

    TSelectionServer selection_;  // first made, last gone
    _XDisplay* x_;
    std::string text_;  // UTF-8
    std::atomic<int> answered_{0};
    std::atomic<int> textsGiven_{0};
};

// Ctrl+V for the focused box to paste what the owner holds, and whether the
// box fetched the text within the patience. Wine takes a new owner's text
// in two steps: it asks the owner for its targets, then opens the Windows
// clipboard to put them there, and a Ctrl+V between the two finds the
// clipboard empty or open and pastes nothing, without a word. So where
// nothing is fetched after a moment, Ctrl+V once more: a box holds one
// character, and a second paste of the same text leaves what the first
// one made.
bool PasteInto(TDesktop& desktop, const TClipboardOwner& owner, TSeconds patience);
