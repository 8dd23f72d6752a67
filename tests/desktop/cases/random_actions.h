// A seeded stream of a user's actions in the dialog: key presses, typed
// characters, pastes, clicks inside the window, and changes of the target
// behind the dialog's back. The same seed gives the same stream, whatever
// the program does and however fast, so that a failing seed replays.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

enum class TTargetChange {
    Missing,  // "ultra.exe" renamed away
    Folder,   // renamed away, and a folder of that name in its place
    Back,     // the file renamed back
};

struct TCharacter {
    std::string Utf8;
    char Ansi;  // Windows-1252
};

struct TAction {
    enum TKind { Press, Type, Paste, Click, Target };
    explicit TAction(TKind kind, std::string text = {}, std::string ansi = {})
        : Kind(kind), Text(std::move(text)), Ansi(std::move(ansi))
    {
    }

    TKind Kind;
    std::string Text;  // Press: a key; Type, Paste: UTF-8 characters
    std::string Ansi;  // Type, Paste: the same as Windows-1252 bytes
    // Click: a point of the client area, in the layout's pixels, and the
    // tab stop there; none for a label or the form itself.
    double X = 0, Y = 0;
    std::optional<std::size_t> Stop;
    TTargetChange Change = TTargetChange::Back;

    std::string Describe() const;
};

// The characters that the stream types beyond ASCII, as UTF-8.
std::string TypedBeyondAscii();

class TActionSource {
public:
    // Where `typesBeyondAscii` is false, the characters beyond ASCII come
    // by paste only.
    TActionSource(std::uint32_t seed, bool typesBeyondAscii);

    // The next action; `targetThere` says whether the target is in place.
    TAction Next(bool targetThere);
    // A click on a tab stop, right of its text.
    TAction ClickOn(std::size_t stop);
    // One key for each box, in tab order (the button's entry unused); an
    // empty one stands for an emptied box.
    std::vector<TAction> KnownKeys();

private:
    std::size_t Pick(const std::vector<int>& weights);
    TAction Character(const std::vector<TCharacter>& from);
    TAction ClickAnywhere();
    bool FarFromLastClick(double x, double y) const;
    TAction Clicked(double x, double y, std::optional<std::size_t> stop);

    std::vector<TCharacter> typed_;
    std::mt19937 random_;
    double lastX_ = -100, lastY_ = -100;
};
