/*
 * Turns NAME=KEY words into a table of key changes, and the keys held at the patch sites into
 * printed lines. Both directions take an input's name from PadButtons, so a label as printed is
 * accepted back as a NAME. The table of changes is returned only once each word has passed: the
 * first bad one raises an Exception instead. Printing reads the sites once, then collects each
 * input's keys from that one reading.
 */
#include "ScriptKeys.h"

#include "kit/code_page.h"
#include "kit/console.h"
#include "kit/errors.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace {

const char SNothingToSet[] = "--set needs at least one NAME=KEY";
const char SUnknownInput[] = "No input is named \"%s\"; the inputs are ";
const char SNotAKey[] = " is not one character or a byte written as 0xNN";
const char SSetTwice[] = "Input %s is set twice";
// After the list of names: a shell splits "Left C=F" in two.
const char SQuoteASpace[] = "; a name with a space is quoted, as in \"Left C\"=F";

// Lower case without spaces: "Left C", "left c" and "LEFTC" are one name.
std::string Folded(std::string_view name)
{
    std::string folded;
    for (char c : name)
        if (c != ' ')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Folds the table's names as well as the one given, so case and spaces count on neither side.
TPadButton ButtonNamed(const std::string& name)
{
    const std::string folded = Folded(name);
    for (std::size_t button = 0; button < PadButtonCount; ++button)
        if (Folded(PadButtons[button].DisplayName) == folded)
            return static_cast<TPadButton>(button);
    std::string message = Format(SUnknownInput, CodePageText(name));
    for (std::size_t button = 0; button < PadButtonCount; ++button) {
        // Nothing goes before the first name, " and " before the last and ", " before the others:
        // "X, Y and Z".
        message += button == 0 ? "" : button + 1 == PadButtonCount ? " and " : ", ";
        message += PadButtons[button].DisplayName;
    }
    throw Exception(message + SQuoteASpace);
}

// The digit's value, or -1 when it is none.
int HexDigit(char c)
{
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= '0' && lower <= '9')
        return lower - '0';
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// One character as a box takes it, or a byte as 0xNN (0x00: an empty box).
TKey KeyFrom(const std::string& text, TPadButton button)
{
    // Only a word of exactly four characters is read as a byte: "0x46" gives 4 * 16 + 6 = 70, the
    // code of "F", while "0" alone goes on to be taken as a character.
    if (text.size() == 4 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        HexDigit(text[2]) >= 0 && HexDigit(text[3]) >= 0)
        return static_cast<TKey>(HexDigit(text[2]) * 16 + HexDigit(text[3]));
    if (std::optional<char> character = CodePageCharacter(text))
        return static_cast<TKey>(*character);
    std::string message = "Key \"";
    message += CodePageText(text);
    message += "\" for ";
    message += PadButtons[button].DisplayName;
    message += SNotAKey;
    throw Exception(message);
}

// Appends the character where it prints, else the byte: "0x00" for an
// empty box.
void AppendKey(std::string& line, TKey key)
{
    const char digits[] = "0123456789ABCDEF";
    if (IsPrintable(static_cast<char>(key)))
        line += static_cast<char>(key);
    else
        line.append({'0', 'x', digits[key >> 4], digits[key & 15]});
}

void AppendDecimal(std::string& line, std::uint32_t number)
{
    // Ten digits hold the largest 32-bit number, 4294967295. They come out last digit first, 1204
    // as 4, 0, 2, 1, and are appended from the back; the do loop gives 0 its one digit.
    char digits[10];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0)
        line += digits[--count];
}

// One input's line: its key, or each site's where its sites disagree.
std::string LineOf(TPadButton button, const TSiteKeys& keys)
{
    std::string line = PadButtons[button].DisplayName;
    line += ": ";
    // Starts past the last site, so that the first match replaces it and later ones do not. Each
    // input needs at least one site, since keys[first] is read below.
    std::size_t first = PatchSites.size();
    bool differ = false;
    for (std::size_t site = 0; site < PatchSites.size(); ++site)
        if (PatchSites[site].Button == button) {
            first = std::min(first, site);
            differ = differ || keys[site] != keys[first];
        }
    if (!differ) {
        AppendKey(line, keys[first]);
        return line;
    }
    for (std::size_t site = first; site < PatchSites.size(); ++site)
        if (PatchSites[site].Button == button) {
            line += site == first ? "" : " but ";
            AppendKey(line, keys[site]);
            line += " at ";
            AppendDecimal(line, PatchSites[site].Offset);
        }
    return line;
}

}  // namespace

TKeyChanges KeyChangesFrom(const std::vector<std::string>& settings)
{
    if (settings.empty())
        throw Exception(SNothingToSet);
    TKeyChanges changes;
    for (const std::string& setting : settings) {
        // The first "=" splits the word, so "Start==" asks for the key "=".
        std::size_t equals = setting.find('=');
        TPadButton button = ButtonNamed(setting.substr(0, equals));
        // Checked by button, not by spelling: "leftc=G" after "Left C=F" is a repeat.
        if (changes[button])
            throw Exception(Format(SSetTwice, PadButtons[button].DisplayName));
        changes[button] = KeyFrom(setting.substr(equals + 1), button);
    }
    return changes;
}

void ShowKeys()
{
    // Read before any line is written, so a failed read prints no keys.
    const TSiteKeys keys = ReadKeys();
    for (std::size_t button = 0; button < PadButtonCount; ++button)
        WriteOutputLine(LineOf(static_cast<TPadButton>(button), keys));
}
