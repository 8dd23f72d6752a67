#include "wide.h"

#include <windows.h>

#include <algorithm>

namespace {

TWideText ToWide(UINT codePage, const std::string& text)
{
    int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    TWideText wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(codePage, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

// UTF-8 and UTF-7 take no flags and no default character (and lack none).
bool TakesFlags(UINT codePage) { return codePage != CP_UTF8 && codePage != CP_UTF7; }

// Without best fit: a character that the page lacks is "?", not a
// look-alike ("e" for "é"), so that a message shows what was given.
std::string FromWide(UINT codePage, const wchar_t* wide)
{
    if (codePage == CP_ACP)
        codePage = GetACP();
    const DWORD flags = TakesFlags(codePage) ? WC_NO_BEST_FIT_CHARS : 0;
    const char* standIn = TakesFlags(codePage) ? "?" : nullptr;
    int length = WideCharToMultiByte(codePage, flags, wide, -1, nullptr, 0, standIn, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(codePage, flags, wide, -1, text.data(), length, standIn, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace

TWideText WideFromUtf8(const std::string& utf8) { return ToWide(CP_UTF8, utf8); }

TWideText WideFromAnsi(const std::string& ansi) { return ToWide(CP_ACP, ansi); }

std::string Utf8FromWide(const wchar_t* wide) { return FromWide(CP_UTF8, wide); }

std::string AnsiFromWide(const wchar_t* wide) { return FromWide(CP_ACP, wide); }

std::optional<std::string> AnsiFromWideExactly(unsigned codePage, const wchar_t* wide, int length)
{
    if (length == 0)
        return std::string();
    if (codePage == CP_ACP)
        codePage = GetACP();
    // The check back catches best fit where the page takes no flags.
    const bool takesFlags = TakesFlags(codePage);
    BOOL defaulted = FALSE;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    int bytes = WideCharToMultiByte(codePage, takesFlags ? WC_NO_BEST_FIT_CHARS : 0, wide, length,
                                    ansi.data(), length, nullptr, takesFlags ? &defaulted : nullptr);
    if (bytes != length || defaulted)
        return std::nullopt;  // too long for the buffer fails too
    TWideText back(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, ansi.data(), length, back.data(),
                            length) != length ||
        !std::equal(back.begin(), back.end(), wide))
        return std::nullopt;
    return ansi;
}
