#include "ansi.h"

#include "kit/code_page.h"

#include <iterator>

namespace {

// Windows-1252 is Latin-1 but for 0x80-0x9F, which hold these 27
// characters; 0 marks the five bytes it leaves undefined. The program's own
// table: a conversion that can fail to be set up (iconv's, say) would leave
// every box without a key.
const char32_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

const char32_t NoCharacter = 0xFFFFFFFF;

char32_t CharacterOf(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    return High[byte - 0x80] ? High[byte - 0x80] : NoCharacter;
}

// The byte of `character`, or nothing (C1 controls have none either).
std::optional<char> ByteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t i = 0; i < std::size(High); ++i)
        if (High[i] && High[i] == character)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// One UTF-8 sequence at the start of `text`: its character and length, or
// a length of 0 when it is not a whole, shortest, valid sequence.
struct TDecoded {
    char32_t Character;
    std::size_t Length;
};

TDecoded Decode(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || length > text.size())
        return {NoCharacter, 0};
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {NoCharacter, 0};
        character = (character << 6) | (byte(i) & 0x3F);
    }
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < shortest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return {NoCharacter, 0};
    return {character, length};
}

void AppendUtf8(std::string& utf8, char32_t character)
{
    if (character < 0x80) {
        utf8 += static_cast<char>(character);
        return;
    }
    const int length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    const unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    utf8 += static_cast<char>(leads[length] | (character >> (6 * (length - 1))));
    for (int i = length - 2; i >= 0; --i)
        utf8 += static_cast<char>(0x80 | ((character >> (6 * i)) & 0x3F));
}

}  // namespace

std::optional<std::string> AnsiFromUtf8(std::string_view utf8)
{
    std::string ansi;
    for (std::size_t at = 0; at < utf8.size();) {
        TDecoded decoded = Decode(utf8.substr(at));
        std::optional<char> byte = decoded.Length ? ByteOf(decoded.Character) : std::nullopt;
        if (!byte)
            return std::nullopt;
        ansi += *byte;
        at += decoded.Length;
    }
    return ansi;
}

std::string AnsiShownFromUtf8(std::string_view utf8)
{
    std::string ansi;
    for (std::size_t at = 0; at < utf8.size();) {
        TDecoded decoded = Decode(utf8.substr(at));
        ansi += (decoded.Length ? ByteOf(decoded.Character) : std::nullopt).value_or('?');
        at += decoded.Length ? decoded.Length : 1;
    }
    return ansi;
}

std::string Utf8FromAnsi(std::string_view ansi)
{
    std::string utf8;
    for (char byte : ansi) {
        char32_t character = CharacterOf(static_cast<unsigned char>(byte));
        AppendUtf8(utf8, character == NoCharacter ? U'?' : character);
    }
    return utf8;
}

std::optional<char> CodePageCharacter(const std::string& text)
{
    std::optional<std::string> ansi = AnsiFromUtf8(text);
    if (!ansi || ansi->size() != 1)
        return std::nullopt;
    return ansi->front();
}

// The no-break space and the soft hyphen print as nothing, or as a space.
bool IsPrintable(char byte)
{
    char32_t character = CharacterOf(static_cast<unsigned char>(byte));
    return character != NoCharacter && character > U' ' && character != 0x7F &&
           character != 0xA0 && character != 0xAD;
}

std::string CodePageText(const std::string& text) { return AnsiShownFromUtf8(text); }

std::string LowerAnsi(std::string_view ansi)
{
    std::string lower(ansi);
    for (char& byte : lower) {
        const auto value = static_cast<unsigned char>(byte);
        if ((value >= 'A' && value <= 'Z') || (value >= 0xC0 && value <= 0xDE && value != 0xD7))
            byte = static_cast<char>(value + 0x20);
        else if (value == 0x8A || value == 0x8C || value == 0x8E)
            byte = static_cast<char>(value + 0x10);
        else if (value == 0x9F)
            byte = static_cast<char>(0xFF);
    }
    return lower;
}
