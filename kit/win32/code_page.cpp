// Single characters of the ANSI code page, as the edit boxes take them.
#include "kit/code_page.h"

#include "wide.h"

#include <windows.h>

std::optional<char> CodePageCharacter(const std::string& text)
{
    TWideText wide = WideFromUtf8(text);
    std::optional<std::string> ansi =
        AnsiFromWideExactly(CP_ACP, wide.data(), static_cast<int>(wide.size() - 1));
    if (!ansi || ansi->size() != 1)
        return std::nullopt;
    return ansi->front();
}

// A lead byte of a two-byte page is no character by itself, and a byte the
// page leaves undefined converts to none.
bool IsPrintable(char byte)
{
    wchar_t character = 0;
    WORD type = 0;
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) == 1 &&
           GetStringTypeW(CT_CTYPE1, &character, 1, &type) && (type & C1_DEFINED) != 0 &&
           (type & (C1_CNTRL | C1_SPACE | C1_BLANK)) == 0 && character != 0x00AD;
}

std::string CodePageText(const std::string& text) { return AnsiFromWide(WideFromUtf8(text).data()); }
