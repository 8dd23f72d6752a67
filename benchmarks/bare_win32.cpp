// The start-up baseline on Windows: a plain Win32 window whose client area
// has the dialog's size, with nothing in it, white all over, so that the
// probe sees it showing as soon as it is painted. Given TEXT, it also shows
// a label with that text and an edit box, in the form's font: the floor of
// any window that shows text and a box. It carries Padwright.exe's manifest.
// Usage: bare_win32.exe WIDTH HEIGHT [TEXT]
#include <windows.h>

#include <cstdio>

namespace {

const char ClassName[] = "BareWindow";
const DWORD Style = WS_CAPTION | WS_SYSMENU;

void OnDestroy() { PostQuitMessage(0); }

// The label stands on the window's white.
HBRUSH OnCtlColorStatic(HDC dc)
{
    SetBkColor(dc, RGB(255, 255, 255));
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(OnCtlColorStatic(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Register(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = ClassName;
    return RegisterClassA(&windowClass) != 0;
}

// Centred on the screen, as the dialog is.
HWND Create(HINSTANCE instance, int clientWidth, int clientHeight)
{
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, Style, FALSE, 0);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExA(0, ClassName, "bare window", Style, left, top, width, height, nullptr,
                           nullptr, instance, nullptr);
}

// The form's font (MS Sans Serif, 11 pixels at 96 per inch) at the screen's
// pixels per inch.
HFONT FormFont()
{
    HDC screen = GetDC(nullptr);
    int height = MulDiv(-11, GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

// A label and, under it, an edit box, where the dialog has its first ones.
void AddTextAndBox(HWND window, HINSTANCE instance, const char* text)
{
    HFONT font = FormFont();
    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 24,
                                 24, 60, 13, window, nullptr, instance, nullptr);
    HWND box = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "S", WS_CHILD | WS_VISIBLE | ES_LEFT, 8, 40,
                               49, 21, window, nullptr, instance, nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    int width = 0, height = 0;
    char text[64] = "";
    if (std::sscanf(commandLine, "%d %d %63s", &width, &height, text) < 2 || !Register(instance))
        return 2;
    HWND window = Create(instance, width, height);
    if (!window)
        return 1;
    if (text[0])
        AddTextAndBox(window, instance, text);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
