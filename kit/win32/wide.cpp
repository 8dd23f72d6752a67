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

std::string FromWide(UINT codePage, const wchar_t* wide)
{
    int length = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(codePage, 0, wide, -1, text.data(), length, nullptr, nullptr);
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
    // UTF-8 and UTF-7 take no flags; the check back catches best fit there.
    const bool takesFlags = codePage != CP_UTF8 && codePage != CP_UTF7;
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
