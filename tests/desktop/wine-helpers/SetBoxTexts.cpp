// Sets boxes of the dialog (the window of class "TForm") from outside, as
// another program does (AutoHotkey's ControlSetText sends WM_SETTEXT), and
// then clicks Patch by BM_CLICK. Arguments: LABEL=TEXT (UTF-8), each box
// named by the label right before it in z-order. Exit code 1 when the
// dialog, a box or the button is not there.
#include "window_text.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

HWND ChildOf(HWND form, const wchar_t* kind, const std::wstring& text)
{
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == kind && TextOf(child) == text)
            return child;
    return nullptr;
}

HWND BoxAfterLabel(HWND form, const std::wstring& label)
{
    HWND labelWindow = ChildOf(form, L"Static", label);
    HWND box = labelWindow ? GetWindow(labelWindow, GW_HWNDNEXT) : nullptr;
    return box && ClassOf(box) == L"Edit" ? box : nullptr;
}

}  // namespace

int main()
{
    HWND form = FindWindowW(L"TForm", nullptr);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!form || !arguments)
        return 1;
    for (int i = 1; i < count; ++i) {
        std::wstring argument = arguments[i];
        std::size_t equals = argument.find(L'=');
        HWND box = equals == std::wstring::npos ? nullptr : BoxAfterLabel(form, argument.substr(0, equals));
        if (!box)
            return 1;
        std::wstring text = argument.substr(equals + 1);
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    LocalFree(arguments);
    // Posted: an error box would hold a sent click until it is closed.
    HWND button = ChildOf(form, L"Button", L"Patch");
    return button && PostMessageW(button, BM_CLICK, 0, 0) ? 0 : 1;
}
