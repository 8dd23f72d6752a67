// Prints every message box on the desktop as Windows copies one to the
// clipboard on Ctrl+C: caption, text and buttons between rules. Wine's
// message box copies nothing, so the dialog tests read the boxes with this.
#include <windows.h>

namespace {

const wchar_t Rule[] = L"---------------------------\r\n";
const int TextId = 0xFFFF;  // the box's static text

// What has been read so far; far more than a few boxes need.
wchar_t Copy[32768];
int Used = 0;

void Add(const wchar_t* text, int length = -1)
{
    for (int i = 0; (length < 0 ? text[i] != L'\0' : i < length) && Used < 32767; ++i)
        Copy[Used++] = text[i];
}

void AddTextOf(HWND window, bool withoutAmpersands = false)
{
    wchar_t text[1024];
    int length = GetWindowTextW(window, text, 1024);
    for (int i = 0; i < length; ++i)
        if (!withoutAmpersands || text[i] != L'&')
            Add(&text[i], 1);
}

bool IsClass(HWND window, const wchar_t* name)
{
    wchar_t actual[64];
    return GetClassNameW(window, actual, 64) && lstrcmpiW(actual, name) == 0;
}

// Each button's text without its "&", and three spaces.
BOOL CALLBACK AddButton(HWND child, LPARAM)
{
    if (IsClass(child, L"Button") && IsWindowVisible(child)) {
        AddTextOf(child, true);
        Add(L"   ");
    }
    return TRUE;
}

BOOL CALLBACK AddBox(HWND window, LPARAM)
{
    HWND text = GetDlgItem(window, TextId);
    if (!IsClass(window, L"#32770") || !IsWindowVisible(window) || !text)
        return TRUE;
    Add(Rule);
    AddTextOf(window);
    Add(L"\r\n");
    Add(Rule);
    AddTextOf(text);
    Add(L"\r\n");
    Add(Rule);
    EnumChildWindows(window, AddButton, 0);
    Add(L"\r\n");
    Add(Rule);
    return TRUE;
}

}  // namespace

int main()
{
    EnumWindows(AddBox, 0);
    if (Used == 0)
        return 0;
    static char utf8[4 * 32768];
    int size = WideCharToMultiByte(CP_UTF8, 0, Copy, Used, utf8, sizeof utf8, nullptr, nullptr);
    DWORD written = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8, static_cast<DWORD>(size), &written, nullptr) &&
                   written == static_cast<DWORD>(size)
               ? 0
               : 1;
}
