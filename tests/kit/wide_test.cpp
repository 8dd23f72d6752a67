// A key typed or pasted on Windows, as the box reads it: one byte of the
// system's ANSI code page, or refused.
#include "wide.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

namespace {

const std::nullopt_t Refused = std::nullopt;

struct TKeyCase {
    const wchar_t* Character = nullptr;
    std::optional<std::string> Cp1252, Cp1251, Cp932, Cp65001;
};

const TKeyCase KeyCases[] = {
    {L"a", "a", "a", "a", "a"},
    {L"\u00E9", "\xE9", Refused, Refused, Refused},         // é: best fit would give "e"
    {L"\u20AC", "\x80", "\x88", Refused, Refused},          // €
    {L"\u0436", Refused, "\xE6", Refused, Refused},         // ж: two bytes in 932
    {L"\uFF71", Refused, Refused, "\xB1", Refused},         // ｱ, half-width katakana
    {L"\u0100", Refused, Refused, Refused, Refused},        // Ā: best fit would give "A"
    {L"\U0001F600", Refused, Refused, Refused, Refused},    // 😀, two UTF-16 units
    {L"\xD83D", Refused, Refused, Refused, Refused},        // half of that pair
};

TEST(AnsiFromWideExactly, OneByteOfTheCodePageOrRefused)
{
    for (const TKeyCase& c : KeyCases) {
        int length = static_cast<int>(std::wcslen(c.Character));
        const std::pair<unsigned, const std::optional<std::string>*> pages[] = {
            {1252, &c.Cp1252}, {1251, &c.Cp1251}, {932, &c.Cp932}, {65001, &c.Cp65001}};
        for (auto [page, expected] : pages)
            EXPECT_EQ(AnsiFromWideExactly(page, c.Character, length), *expected)
                << "U+" << std::hex << static_cast<unsigned>(c.Character[0]) << " in " << std::dec
                << page;
    }
}

}  // namespace
