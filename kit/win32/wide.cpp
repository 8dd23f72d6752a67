#include "wide.h"

#include <windows.h>

TWideText WideFromUtf8(const std::string& utf8)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    TWideText wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    return wide;
}

namespace {

std::string FromWide(UINT codePage, const wchar_t* wide)
{
    int length = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(codePage, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace

std::string Utf8FromWide(const wchar_t* wide) { return FromWide(CP_UTF8, wide); }

std::string AnsiFromWide(const wchar_t* wide) { return FromWide(CP_ACP, wide); }
