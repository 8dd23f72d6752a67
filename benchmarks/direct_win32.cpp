// The floor of Padwright.exe: the same dialog written directly against
// Win32, without the forms layer. The form's window, its 14 labels, 10 edit
// boxes and the button at their scaled places, in the form's font, with
// Padwright.exe's icon and manifest, created and shown as a plain Win32
// program would. It reads the dialog's layout tables, nothing else of ours.
// Built with PADWRIGHT_PHASES it prints, on standard output, the time of
// each phase of its start (see phases.h) and ends after the first paint;
// then the words of its command line add, one at a time, what the forms
// layer does or did differently, to tell what each costs:
//   shell32   the wide command line split by CommandLineToArgvW (once)
//   comctl32  Common Controls loaded and initialized first thing (once)
//   dc        each label measured on a DC of the form's own
//   centre    the form created anywhere, then centred
//   colours   background and labels painted in the form's colours
#include "phases.h"
#include "ui/Unit1Layout.h"

#include <windows.h>

namespace {

const char ClassName[] = "DirectForm";
const DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
const DWORD ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
const int FirstId = 100;

HWND FirstBox = nullptr;
HWND Focus = nullptr;  // the control to give the focus back to

void OnDestroy() { PostQuitMessage(0); }

// The focus goes to the first box, its text selected, when the form is
// first activated, and comes back to where it was afterwards.
void OnActivate(WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE)
        Focus = GetFocus();
}

void OnSetFocus()
{
    if (!Focus) {
        Focus = FirstBox;
        SendMessageA(FirstBox, EM_SETSEL, 0, -1);
    }
    SetFocus(Focus);
}

// The "colours" piece.
BOOL OnEraseBkgnd(HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

HBRUSH OnCtlColorStatic(HDC dc)
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        if (With("colours"))
            return OnEraseBkgnd(window, reinterpret_cast<HDC>(wParam));
        break;
    case WM_CTLCOLORSTATIC:
        if (With("colours"))
            return reinterpret_cast<LRESULT>(OnCtlColorStatic(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_ACTIVATE:
        OnActivate(wParam);
        break;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Register(HINSTANCE instance)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageA(instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    return RegisterClassExA(&windowClass) != 0;
}

// The form's font at the screen's pixels per inch, and the two heights
// that place the controls: that of "0" (the scale) and of the characters.
struct TFont {
    HFONT Handle;
    int Zero, Characters;
};

TFont FormFont(HDC screen)
{
    const TFormSettings& form = Form1Settings;
    int height = MulDiv(form.FontHeight, GetDeviceCaps(screen, LOGPIXELSY), form.PixelsPerInch);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, form.FontName);
    SelectObject(screen, font);
    SIZE zero;
    GetTextExtentPoint32A(screen, "0", 1, &zero);
    TEXTMETRICA metrics;
    GetTextMetricsA(screen, &metrics);
    return {font, zero.cy, metrics.tmHeight};
}

int Scale(int length, const TFont& font)
{
    return MulDiv(length, font.Zero, Form1Settings.TextHeight);
}

// Centred on the screen, its client area the layout's, scaled.
HWND CreateForm(HINSTANCE instance, const TFont& font)
{
    const TFormSettings& form = Form1Settings;
    RECT frame = {0, 0, Scale(form.ClientWidth, font), Scale(form.ClientHeight, font)};
    AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    if (!With("centre"))
        return CreateWindowExA(ExStyle, ClassName, form.Caption, Style, left, top, width, height,
                               nullptr, nullptr, instance, nullptr);
    HWND window = CreateWindowExA(ExStyle, ClassName, form.Caption, Style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, width, height, nullptr, nullptr, instance, nullptr);
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

// The "dc" piece: the text measured on a DC of the form's, got for it.
SIZE ExtentOnForm(HWND form, HFONT font, const std::string& text)
{
    HDC dc = GetDC(form);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(form, dc);
    return size;
}

// The "shell32" and "comctl32" pieces, loaded as the program loads them;
// the floor itself links neither.
void AddLibraries()
{
    if (With("shell32")) {
        auto split = reinterpret_cast<LPWSTR*(WINAPI*)(LPCWSTR, int*)>(reinterpret_cast<void (*)()>(
            GetProcAddress(LoadLibraryA("shell32.dll"), "CommandLineToArgvW")));
        int count = 0;
        LocalFree(split(GetCommandLineW(), &count));
    }
    if (With("comctl32")) {
        struct TInit {
            DWORD dwSize, dwICC;
        } controls = {sizeof controls, 0x4000 /* ICC_STANDARD_CLASSES */};
        auto init = reinterpret_cast<BOOL(WINAPI*)(const TInit*)>(reinterpret_cast<void (*)()>(
            GetProcAddress(LoadLibraryA("comctl32.dll"), "InitCommonControlsEx")));
        init(&controls);
    }
}

// Move, a separator, Close, as the dialog's system menu has.
void TrimSystemMenu(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        UINT id = GetMenuItemID(menu, i);
        if (id != SC_MOVE && id != SC_CLOSE)
            DeleteMenu(menu, i, MF_BYPOSITION);
    }
    InsertMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

// One control of the layout: labels as wide and high as their text, edit
// boxes as high as the characters and their border.
HWND CreateControl(HWND form, HINSTANCE instance, HDC screen, const TFont& font,
                   const TControlRow& row, int id)
{
    std::string text = InitialText(row);
    int left = Scale(row.Bounds.Left, font), top = Scale(row.Bounds.Top, font);
    int width = Scale(row.Bounds.Width, font), height = Scale(row.Bounds.Height, font);
    const char* className = "BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE, exStyle = 0;
    switch (row.Field.index()) {
    case 0: {  // a label
        SIZE extent;
        if (With("dc"))
            extent = ExtentOnForm(form, font.Handle, text);
        else
            GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &extent);
        className = "STATIC";
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        width = extent.cx;
        height = extent.cy;
        break;
    }
    case 1:  // an edit box
        className = "EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        height = font.Characters + 8;
        break;
    default:
        style |= WS_TABSTOP | BS_PUSHBUTTON;
    }
    HWND control = CreateWindowExA(exStyle, className, text.c_str(), style, left, top, width, height,
                                   form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle), FALSE);
    if (row.Field.index() == 1)
        SendMessageA(control, EM_LIMITTEXT, row.MaxLength, 0);
    if (row.TabOrder == 0)
        FirstBox = control;
    return control;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    Phase("entry");
    AddLibraries();
    Phase("libraries");
    if (!Register(instance))
        return 2;
    Phase("class");
    HDC screen = GetDC(nullptr);
    TFont font = FormFont(screen);
    Phase("font");
    HWND form = CreateForm(instance, font);
    if (!form)
        return 1;
    TrimSystemMenu(form);
    Phase("form");
    int id = FirstId;
    for (const TControlRow& row : Form1Controls)
        CreateControl(form, instance, screen, font, row, id++);
    ReleaseDC(nullptr, screen);
    Phase("controls");
    ShowWindow(form, show);
    UpdateWindow(form);
    Phase("shown");
    if (PhasesDone())
        return 0;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(form, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
