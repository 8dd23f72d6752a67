#include "cases/random_actions.h"

#include "cases/dialog_model.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// What is typed and pasted: printable ASCII, and two Windows-1252
// characters beyond it. Space is pressed as a key instead, since on the
// button it patches.
const std::vector<TCharacter>& Pasted()
{
    static const std::vector<TCharacter> all = [] {
        std::vector<TCharacter> list;
        for (char c = '!'; c <= '~'; ++c)
            list.push_back({std::string(1, c), c});
        list.push_back({"\xC3\xA9", '\xE9'});      // é
        list.push_back({"\xE2\x82\xAC", '\x80'});  // €
        return list;
    }();
    return all;
}

// What is typed: the same, less ( and ). X's keyboard has those on keys of
// their own (the keypad's parentheses), which come first when they are
// typed and which Wine turns into no character; a user types them with
// Shift on the main keys. The characters beyond ASCII too where `beyondAscii`
// is false.
std::vector<TCharacter> Typed(bool beyondAscii)
{
    std::vector<TCharacter> list;
    for (const TCharacter& c : Pasted())
        if (c.Ansi != '(' && c.Ansi != ')' && (beyondAscii || static_cast<unsigned char>(c.Ansi) < 0x80))
            list.push_back(c);
    return list;
}

struct TWeighted {
    const char* Key;
    int Weight;
};

// Escape and Enter included: in a box they must do nothing.
const TWeighted Keys[] = {
    {"Tab", 6},  {"shift+Tab", 4}, {"Left", 2},      {"Right", 2},  {"Up", 2},
    {"Down", 2}, {"Home", 1},      {"End", 1},       {"BackSpace", 3}, {"Delete", 2},
    {"Return", 3}, {"Escape", 1},  {"space", 3},
};

enum TKindOfAction { PressKey, TypeCharacter, PasteText, ClickBox, ClickPatch, ClickSomewhere, ChangeTarget };

struct TKindWeight {
    TKindOfAction Kind;
    int Weight;
};

const TKindWeight Kinds[] = {
    {PressKey, 40}, {TypeCharacter, 25}, {PasteText, 8},     {ClickBox, 10},
    {ClickPatch, 6}, {ClickSomewhere, 5}, {ChangeTarget, 3},
};
// A missing target comes back soon: most patches should land, and be checked.
const int BackWeight = 15;

// How far from a control's edge a click must stay to be sure of what it
// hits at any scale, in the layout's pixels.
const double EdgeMargin = 4;
// Two clicks nearer than this (in either build's double-click rules) could
// make a double click.
const double ClickDistance = 12;

struct TZone {
    double Left, Top, Right, Bottom;
    bool Holds(double x, double y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

// Where a click surely hits the stop, and on a box lands right of its one
// character, so that the caret goes after it.
TZone SureZone(const TTabStop& stop)
{
    const TRectFact& b = stop.Bounds;
    if (stop.IsBox)
        return {b.Left + 20.0, b.Top + 5.0, b.Left + b.Width - 4.0, b.Top + b.Height - 5.0};
    return {b.Left + 4.0, b.Top + 4.0, b.Left + b.Width - 4.0, b.Top + b.Height - 4.0};
}

TZone NearZone(const TTabStop& stop)
{
    const TRectFact& b = stop.Bounds;
    return {b.Left - EdgeMargin, b.Top - EdgeMargin, b.Left + b.Width + EdgeMargin,
            b.Top + b.Height + EdgeMargin};
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string TypedBeyondAscii()
{
    std::string text;
    for (const TCharacter& c : Typed(true))
        if (static_cast<unsigned char>(c.Ansi) >= 0x80)
            text += c.Utf8;
    return text;
}

std::string TAction::Describe() const
{
    switch (Kind) {
    case Press: return "press " + Text;
    case Type: return "type " + Quoted(Text);
    case Paste: return "paste " + Quoted(Text);
    case Click: {
        char at[64];
        std::snprintf(at, sizeof at, "click at %.0f, %.0f: ", X, Y);
        return at + (Stop ? "tab stop " + std::to_string(*Stop) : std::string("no control"));
    }
    case Target:
        return Change == TTargetChange::Missing ? "target renamed away"
               : Change == TTargetChange::Folder ? "target renamed away, a folder in its place"
                                                 : "target back";
    }
    return "?";
}

TActionSource::TActionSource(std::uint32_t seed, bool typesBeyondAscii)
    : typed_(Typed(typesBeyondAscii)), random_(seed)
{
}

std::size_t TActionSource::Pick(const std::vector<int>& weights)
{
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return pick(random_);
}

TAction TActionSource::Next(bool targetThere)
{
    std::vector<int> weights;
    for (const TKindWeight& kind : Kinds)
        weights.push_back(kind.Kind == ChangeTarget && !targetThere ? BackWeight : kind.Weight);
    switch (Kinds[Pick(weights)].Kind) {
    case PressKey: {
        std::vector<int> keys;
        for (const TWeighted& key : Keys)
            keys.push_back(key.Weight);
        return TAction(TAction::Press, Keys[Pick(keys)].Key);
    }
    case TypeCharacter:
        return Character(typed_);
    case PasteText: {
        TAction paste(TAction::Paste);
        for (int n = std::uniform_int_distribution<int>(1, 3)(random_); n > 0; --n) {
            TAction one = Character(Pasted());
            paste.Text += one.Text;
            paste.Ansi += one.Ansi;
        }
        return paste;
    }
    case ClickBox: {
        std::size_t stop;
        do
            stop = std::uniform_int_distribution<std::size_t>(0, TabStops().size() - 1)(random_);
        while (!TabStops()[stop].IsBox);
        return ClickOn(stop);
    }
    case ClickPatch:
        for (std::size_t stop = 0; stop < TabStops().size(); ++stop)
            if (!TabStops()[stop].IsBox)
                return ClickOn(stop);
        break;
    case ClickSomewhere:
        return ClickAnywhere();
    case ChangeTarget: {
        TAction change(TAction::Target);
        change.Change = !targetThere ? TTargetChange::Back
                        : std::bernoulli_distribution(0.5)(random_) ? TTargetChange::Missing
                                                                     : TTargetChange::Folder;
        return change;
    }
    }
    throw std::logic_error("no action of that kind");
}

TAction TActionSource::Character(const std::vector<TCharacter>& from)
{
    const TCharacter& c = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    return TAction(TAction::Type, c.Utf8, std::string(1, c.Ansi));
}

TAction TActionSource::ClickOn(std::size_t stop)
{
    TZone zone = SureZone(TabStops()[stop]);
    for (;;) {
        double x = std::uniform_real_distribution<double>(zone.Left, zone.Right)(random_);
        double y = std::uniform_real_distribution<double>(zone.Top, zone.Bottom)(random_);
        if (FarFromLastClick(x, y))
            return Clicked(x, y, stop);
    }
}

TAction TActionSource::ClickAnywhere()
{
    for (;;) {
        double x = std::uniform_real_distribution<double>(3, ClientWidth - 3)(random_);
        double y = std::uniform_real_distribution<double>(3, ClientHeight - 3)(random_);
        if (!FarFromLastClick(x, y))
            continue;
        std::optional<std::size_t> hit;
        bool unsure = false;
        for (std::size_t stop = 0; stop < TabStops().size(); ++stop) {
            if (SureZone(TabStops()[stop]).Holds(x, y))
                hit = stop;
            else if (NearZone(TabStops()[stop]).Holds(x, y))
                unsure = true;
        }
        if (!unsure)
            return Clicked(x, y, hit);
    }
}

bool TActionSource::FarFromLastClick(double x, double y) const
{
    return std::abs(x - lastX_) + std::abs(y - lastY_) >= ClickDistance;
}

TAction TActionSource::Clicked(double x, double y, std::optional<std::size_t> stop)
{
    lastX_ = x;
    lastY_ = y;
    TAction click(TAction::Click);
    click.X = x;
    click.Y = y;
    click.Stop = stop;
    return click;
}

std::vector<TAction> TActionSource::KnownKeys()
{
    std::vector<TAction> keys;
    for (std::size_t stop = 0; stop < TabStops().size(); ++stop) {
        bool emptied = std::uniform_int_distribution<int>(0, 10)(random_) == 0;
        keys.push_back(emptied || !TabStops()[stop].IsBox ? TAction(TAction::Type) : Character(typed_));
    }
    return keys;
}
