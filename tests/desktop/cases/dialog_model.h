// What the dialog should hold after a user's actions: the text of each
// box, where the focus is and what is selected in the focused box, and so
// the bytes that the next patch writes. The random session plays every
// action on the program and on this model alike, and compares the two in
// the fixture's bytes.
#pragma once

#include "support/fixed_facts.h"

#include <array>
#include <string>
#include <vector>

// A place in the tab order: Edit1, Button1, Edit2 ... Edit10.
struct TTabStop {
    const char* Name;  // "Edit1", "Button1" ...
    TRectFact Bounds;
    bool IsBox;        // else the "Patch" button
    const TBoxFact* Box;  // a box's facts; null for the button
};

// The tab stops, in their order.
const std::vector<TTabStop>& TabStops();

// The bytes at the eleven sites, in site order, for the boxes' texts given
// by tab stop: each box's first byte, or 0 when it is empty.
std::string SitesOf(const std::vector<std::string>& textsByStop);

class TDialogModel {
public:
    TDialogModel();  // as at start: the default keys, the Start box selected

    // What pressing `key` (a name as TDesktop::Press takes it) does; true
    // when it presses "Patch".
    bool Press(const std::string& key);
    // One character typed: its Windows-1252 byte.
    void Type(char key);
    void Paste(const std::string& ansi);  // Windows-1252 bytes
    // A mouse click on a tab stop, right of its text; true on "Patch".
    bool Click(std::size_t stop);

    bool FocusOnBox() const { return TabStops()[focus_].IsBox; }
    // The bytes at the eleven sites, in site order, that a patch writes now.
    std::string Sites() const { return SitesOf(texts_); }
    // The boxes' texts, the focus and the selection, for messages.
    std::string Describe() const;

private:
    enum class TSelection { All, CaretAtStart, CaretAtEnd };
    std::string& Box() { return texts_[focus_]; }
    void FocusByKeyboard(std::size_t stop);
    void Step(int by);
    void MoveCaret(bool toEnd);
    void Erase(bool before);

    std::vector<std::string> texts_;  // by tab stop; the button's stays empty
    std::size_t focus_ = 0;
    TSelection selection_ = TSelection::All;
};
