// Names the system gives in UTF-8, as the layer shows them in its Windows-1252
// texts (an error box that names a folder, say).
#include "ansi.h"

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

}  // namespace
