// What the program must do, written once here as literals and read by every
// suite: the tests never take these from the program's own tables, so that
// a typo there (an offset, a key, a label) fails them.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

// A place in "ultra.exe" that holds one input's key.
struct TSiteFact {
    std::size_t Offset;
    const char* Input;  // the caption of the input's label
};

// In the order they are written; Left C is there twice.
inline constexpr std::array<TSiteFact, 11> SiteFacts = {{
    {160088, "Start"},
    {160113, "Left C"},
    {160193, "Right C"},
    {160209, "Up C"},
    {160225, "Down C"},
    {160241, "Left C"},
    {160257, "A"},
    {160273, "B"},
    {160289, "Z"},
    {160305, "L"},
    {160321, "R"},
}};

// The shortest file that holds every site: one byte past the last.
inline constexpr std::size_t SmallestTarget = 160322;

// What the sites hold after a patch of the default keys, in site order.
inline constexpr char DefaultSites[] = "SFLIKFAXZCV";

// A rectangle of the dialog's client area at 96 pixels per inch.
struct TRectFact {
    int Left, Top, Width, Height;
};

// An edit box, the label that stands over it and names it, and the key it
// shows at start.
struct TBoxFact {
    const char* Name;   // Edit1 ... Edit10
    const char* Label;  // the label's text, which is the input's name
    char DefaultKey;
    int LabelLeft, LabelTop;
    TRectFact Box;
};

inline constexpr int BoxWidth = 49, BoxHeight = 21;

// In the order of their names, which is the tab order without the button.
inline constexpr std::array<TBoxFact, 10> BoxFacts = {{
    {"Edit1", "Start", 'S', 24, 24, {8, 40, BoxWidth, BoxHeight}},
    {"Edit2", "A", 'A', 96, 24, {80, 40, BoxWidth, BoxHeight}},
    {"Edit3", "B", 'X', 208, 24, {192, 40, BoxWidth, BoxHeight}},
    {"Edit4", "Z", 'Z', 280, 24, {264, 40, BoxWidth, BoxHeight}},
    {"Edit5", "Left C", 'F', 24, 72, {8, 88, BoxWidth, BoxHeight}},
    {"Edit6", "Up C", 'I', 96, 72, {80, 88, BoxWidth, BoxHeight}},
    {"Edit7", "Down C", 'K', 208, 72, {192, 88, BoxWidth, BoxHeight}},
    {"Edit8", "Right C", 'L', 272, 72, {264, 88, BoxWidth, BoxHeight}},
    {"Edit9", "L", 'C', 96, 120, {80, 136, BoxWidth, BoxHeight}},
    {"Edit10", "R", 'V', 208, 120, {192, 136, BoxWidth, BoxHeight}},
}};

inline constexpr char PatchCaption[] = "Patch";
inline constexpr TRectFact PatchButton = {120, 216, 75, 25};

// The tab order: Edit1, then the button, then Edit2 ... Edit10.
inline constexpr std::array<const char*, 11> TabOrderFacts = {
    "Edit1", "Button1", "Edit2", "Edit3", "Edit4", "Edit5",
    "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
};

// The file a patch writes, in the working directory.
inline constexpr char TargetName[] = "ultra.exe";

// Where a box (by its name) or the button ("Button1") stands.
constexpr TRectFact ControlRect(std::string_view name)
{
    if (name == "Button1")
        return PatchButton;
    for (const TBoxFact& box : BoxFacts)
        if (name == box.Name)
            return box.Box;
    throw std::logic_error("no such control");
}

// The box that holds an input's key, by the input's name.
constexpr const TBoxFact& BoxOfInput(std::string_view input)
{
    for (const TBoxFact& box : BoxFacts)
        if (input == box.Label)
            return box;
    throw std::logic_error("no such input");
}

inline constexpr char DialogCaption[] = "Padwright by Belcor + Tessaly_";
inline constexpr int ClientWidth = 323, ClientHeight = 245;  // at 96 pixels per inch

// The failures of a patch, as its exceptions word them (Message()).
inline constexpr char NoFileMessage[] = "Cannot open file ultra.exe";
inline constexpr char TooSmallMessage[] = "File ultra.exe is too small to be the UltraHLE program";
inline constexpr char NoReadMessage[] = "Cannot read file ultra.exe";
inline constexpr char UnchangedMessage[] = "Cannot write file ultra.exe. It is unchanged";
inline constexpr char MayHaveChangedMessage[] =
    "Cannot write file ultra.exe. Some of its keys may have changed";

// The error boxes of a patch, as the user reads them: each message, with
// the full stop that the box ends a sentence with.
inline constexpr char NoFileText[] = "Cannot open file ultra.exe.";
inline constexpr char TooSmallText[] = "File ultra.exe is too small to be the UltraHLE program.";
inline constexpr char NoReadText[] = "Cannot read file ultra.exe.";
inline constexpr char UnchangedText[] = "Cannot write file ultra.exe. It is unchanged.";
inline constexpr char MayHaveChangedText[] =
    "Cannot write file ultra.exe. Some of its keys may have changed.";

// The bytes 0x80 to 0x9F of Windows-1252, each as its character in UTF-8;
// null for the five that it leaves undefined.
inline constexpr std::array<const char*, 32> Windows1252From0x80 = {
    "€", nullptr, "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", nullptr, "Ž", nullptr,
    nullptr, "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", nullptr, "ž", "Ÿ",
};
