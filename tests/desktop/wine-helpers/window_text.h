// What the helpers read of another process's windows.
#pragma once

#include <windows.h>

#include <string>

// Asked of the window itself: GetWindowText does not ask another process's
// windows, and an edit box's creation text is not what it holds.
inline std::wstring TextOf(HWND window)
{
    wchar_t text[256];
    auto length = SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return std::wstring(text, static_cast<std::size_t>(length));
}

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[64];
    int length = GetClassNameW(window, name, 64);
    return std::wstring(name, length);
}
