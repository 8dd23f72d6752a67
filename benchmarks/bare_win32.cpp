// The start-up baseline on Windows: a plain Win32 window whose client area
// has the dialog's size, with nothing in it, white all over, so that the
// probe sees it showing as soon as it is painted.
// Usage: bare_win32.exe WIDTH HEIGHT
#include <windows.h>

#include <cstdio>

namespace {

const char ClassName[] = "BareWindow";
const DWORD Style = WS_CAPTION | WS_SYSMENU;

void OnDestroy() { PostQuitMessage(0); }

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    int width = 0, height = 0;
    if (std::sscanf(commandLine, "%d %d", &width, &height) != 2 || !Register(instance))
        return 2;
    HWND window = Create(instance, width, height);
    if (!window)
        return 1;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
