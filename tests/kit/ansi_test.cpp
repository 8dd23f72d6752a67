// Names the system gives in UTF-8, as the layer shows them in its Windows-1252
// texts (an error box that names a folder, say).
#include "ansi.h"

#include "support/fixed_facts.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiShownFromUtf8, KeepsWhatWindows1252SpellsAndShowsTheRestAsQuestionMarks)
{
    struct {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"/home/player/UltraHLE", "/home/player/UltraHLE"},
        {"Émulateur €", "\xC9mulateur \x80"},
        {"Ωmega", "?mega"},             // no Windows-1252 byte
        {"a😀b", "a?b"},                // four bytes, one character
        {"a\xFF" "b", "a?b"},           // not UTF-8 at all
        {"a\xC3", "a?"},                // a sequence cut short
        {"\xC3\x28", "?("},             // a lead byte without its follower
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsiShownFromUtf8(c.utf8), c.shown) << c.utf8;
}

// Every upper-case letter of Windows-1252 has its lower-case one there.
TEST(LowerAnsi, LowersEveryLetterOfWindows1252)
{
    EXPECT_EQ(LowerAnsi("AZaz09.\xC0\xC9\xD6\xD7\xD8\xDE\xDF\xE9\x8A\x8C\x8E\x9F\x80\xFF"),
              "azaz09.\xE0\xE9\xF6\xD7\xF8\xFE\xDF\xE9\x9A\x9C\x9E\xFF\x80\xFF");
}

// Every byte but the five that Windows-1252 leaves undefined is one
// character, and that character gives the byte back.
TEST(Windows1252, EveryDefinedByteIsOneCharacterAndBack)
{
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    for (int value = 1; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = Utf8FromAnsi(byte);
        if (undefined.find(byte) != std::string::npos) {
            EXPECT_EQ(utf8, "?") << value;
            continue;
        }
        EXPECT_EQ(AnsiFromUtf8(utf8), byte) << value;
    }
}

// Where Windows-1252 differs from Latin-1: each byte of 0x80 to 0x9F is its
// own character, both ways; the five undefined ones have none.
TEST(Windows1252, TheBytesFrom0x80To0x9FAreTheirCharacters)
{
    for (std::size_t i = 0; i < Windows1252From0x80.size(); ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        const char* character = Windows1252From0x80[i];
        SCOPED_TRACE(0x80 + i);
        EXPECT_EQ(Utf8FromAnsi(byte), character ? character : "?");
        if (character) {
            EXPECT_EQ(AnsiFromUtf8(character), byte);
        }
    }
}

TEST(Windows1252, KeysOfTheBoxes)
{
    struct {
        const char* utf8 = nullptr;
        std::optional<std::string> ansi;
    } cases[] = {
        {"a", "a"},
        {"é", "\xE9"},
        {"ÿ", "\xFF"},
        {"€", "\x80"},
        {"Ÿ", "\x9F"},
        {"™", "\x99"},
        {"Ω", std::nullopt},          // no byte
        {"\xC2\x81", std::nullopt},   // a C1 control: no byte either
        {"😀", std::nullopt},
        {"\xC3", std::nullopt},        // cut short
        {"\xC1\xA9", std::nullopt},   // too long a form of "i"
        {"\xED\xA0\x80", std::nullopt},  // half of a UTF-16 pair
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsiFromUtf8(c.utf8), c.ansi) << c.utf8;
}

}  // namespace
