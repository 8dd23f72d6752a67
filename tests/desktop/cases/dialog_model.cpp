/*
 * Models the dialog's keyboard and mouse behaviour without a window, so its expected state can be
 * compared with the program's. The tab stops are built once from the fact tables, and a stop's
 * index there is also its index in the texts and the value of the focus. Press dispatches named
 * keys to the private helpers, while Type, Paste and Click are entered directly. These change only
 * the focused stop, and SitesOf turns the texts into the bytes a patch would write.
 */
#include "cases/dialog_model.h"

#include <algorithm>
#include <stdexcept>

const std::vector<TTabStop>& TabStops()
{
    static const std::vector<TTabStop> stops = [] {
        std::vector<TTabStop> all;
        for (const char* name : TabOrderFacts) {
            auto box = std::find_if(BoxFacts.begin(), BoxFacts.end(),
                                    [&](const TBoxFact& each) { return std::string(each.Name) == name; });
            // The pointer refers into BoxFacts itself, not to a copy. A name without a box fact is
            // taken for the button.
            const TBoxFact* fact = box == BoxFacts.end() ? nullptr : &*box;
            all.push_back({name, ControlRect(name), fact != nullptr, fact});
        }
        return all;
    }();
    return stops;
}

std::string SitesOf(const std::vector<std::string>& textsByStop)
{
    std::string sites;
    for (const TSiteFact& site : SiteFacts) {
        // Several sites may name one input, which then gives its byte to each: with the defaults,
        // Left C puts F at the second and sixth sites.
        auto stop = std::find_if(TabStops().begin(), TabStops().end(), [&](const TTabStop& each) {
            return each.IsBox && std::string(each.Box->Label) == site.Input;
        });
        // An input that matches no box gives the index one past the last stop, so at() throws when
        // there is one text per stop.
        const std::string& text = textsByStop.at(static_cast<std::size_t>(stop - TabStops().begin()));
        sites += text.empty() ? '\0' : text.front();
    }
    return sites;
}

TDialogModel::TDialogModel()
{
    for (const TTabStop& stop : TabStops())
        texts_.push_back(stop.IsBox ? std::string(1, stop.Box->DefaultKey) : std::string());
}

bool TDialogModel::Press(const std::string& key)
{
    // Read before any key acts, since Step moves the focus.
    const bool box = FocusOnBox();
    if (key == "Tab" || key == "shift+Tab") {
        Step(key == "Tab" ? +1 : -1);
    } else if (key == "Left" || key == "Up" || key == "Right" || key == "Down") {
        const bool forward = key == "Right" || key == "Down";
        // In a box the arrows move the caret; on the button, the focus.
        if (box)
            MoveCaret(forward);
        else
            Step(forward ? +1 : -1);
    } else if (key == "Home" || key == "End") {
        if (box)
            MoveCaret(key == "End");
    } else if (key == "BackSpace" || key == "Delete") {
        if (box)
            Erase(key == "BackSpace");
    } else if (key == "space") {
        if (!box)
            return true;
        Type(' ');
    } else if (key == "Return") {
        return !box;  // the button is no default button
    } else if (key != "Escape") {  // no cancel button either
        // Printable characters other than space go through Type, so "q" throws here.
        throw std::logic_error("the model knows no key " + key);
    }
    return false;
}

void TDialogModel::Type(char key)
{
    // One character at most: a full box takes nothing unless it is selected.
    if (!FocusOnBox() || (!Box().empty() && selection_ != TSelection::All))
        return;
    Box() = std::string(1, key);
    selection_ = TSelection::CaretAtEnd;
}

void TDialogModel::Paste(const std::string& ansi)
{
    // Cut to the room left in the box: its first character, or nothing.
    if (!ansi.empty())
        Type(ansi.front());
}

bool TDialogModel::Click(std::size_t stop)
{
    focus_ = stop;
    selection_ = TSelection::CaretAtEnd;  // the caret where clicked, nothing selected
    // Asks about the stop just clicked, so the focus must be set first.
    return !FocusOnBox();
}

void TDialogModel::FocusByKeyboard(std::size_t stop)
{
    focus_ = stop;
    selection_ = TSelection::All;
}

void TDialogModel::Step(int by)
{
    const auto count = static_cast<int>(TabStops().size());
    // Adding the count keeps the remainder from going negative: from stop 0 of 11, -1 gives (0 - 1
    // + 11) % 11 = 10, the last stop.
    FocusByKeyboard(static_cast<std::size_t>((static_cast<int>(focus_) + by + count) % count));
}

void TDialogModel::MoveCaret(bool toEnd)
{
    selection_ = toEnd ? TSelection::CaretAtEnd : TSelection::CaretAtStart;
}

void TDialogModel::Erase(bool before)
{
    // BackSpace takes the character before the caret, Delete the one after
    // it; either takes a selection.
    const bool takes = selection_ == TSelection::All ||
                       (before ? selection_ == TSelection::CaretAtEnd : selection_ == TSelection::CaretAtStart);
    if (takes)
        Box().clear();
    // An emptied box has nothing left to select.
    if (Box().empty())
        selection_ = TSelection::CaretAtEnd;
}

std::string TDialogModel::Describe() const
{
    std::string text;
    for (std::size_t stop = 0; stop < TabStops().size(); ++stop) {
        if (TabStops()[stop].IsBox)
            text += "[" + texts_[stop] + "]";
        else
            text += "[Patch]";
        if (stop == focus_)
            text += selection_ == TSelection::All ? "* (selected)" : selection_ == TSelection::CaretAtStart ? "* (caret at start)" : "* (caret at end)";
        text += " ";
    }
    return text;
}
