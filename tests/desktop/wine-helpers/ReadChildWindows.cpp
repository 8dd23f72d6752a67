// Prints the child windows of the dialog (the window of class "TForm") in
// z-order, as Windows' accessibility layer walks them: one line each, the
// class, the text, the accessible name, and the left, top, width and height
// in the dialog's client area, separated by tabs. Exit code 1 when there is
// no dialog.
#include "window_text.h"

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace {

// Loaded when needed: the programs' check allows imports of the DLLs that
// every Windows system has in its base, which oleacc is not counted among.
using TObjectFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

TObjectFromWindow ObjectFromWindow()
{
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    return oleacc ? reinterpret_cast<TObjectFromWindow>(
                        reinterpret_cast<void*>(GetProcAddress(oleacc, "AccessibleObjectFromWindow")))
                  : nullptr;
}

// What a screen reader announces the window as; empty where it has no name.
std::wstring AccessibleName(HWND window)
{
    static TObjectFromWindow objectFromWindow = ObjectFromWindow();
    IAccessible* accessible = nullptr;
    if (!objectFromWindow ||
        FAILED(objectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                reinterpret_cast<void**>(&accessible))))
        return L"";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result;
    if (accessible->get_accName(self, &name) == S_OK && name)
        result.assign(name, SysStringLen(name));
    SysFreeString(name);
    accessible->Release();
    return result;
}

// Where the window stands in its parent's client area.
std::wstring PlaceOf(HWND window, HWND parent)
{
    RECT at{};
    GetWindowRect(window, &at);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&at), 2);
    return std::to_wstring(at.left) + L"\t" + std::to_wstring(at.top) + L"\t" +
           std::to_wstring(at.right - at.left) + L"\t" + std::to_wstring(at.bottom - at.top);
}

}  // namespace

int main()
{
    HWND form = FindWindowW(L"TForm", nullptr);
    if (!form)
        return 1;
    CoInitialize(nullptr);
    std::wstring lines;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        lines += ClassOf(child) + L"\t" + TextOf(child) + L"\t" + AccessibleName(child) + L"\t" +
                 PlaceOf(child, form) + L"\n";
    CoUninitialize();
    std::string utf8(4 * lines.size() + 1, '\0');
    int size = WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()),
                                   utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    DWORD written = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(size),
                     &written, nullptr) &&
                   written == static_cast<DWORD>(size)
               ? 0
               : 1;
}
