// The form's window: its class, its window procedure, its frame, font and
// scaling, its placement and its end.
#include "native.h"

#include "kit/application.h"
#include "kit/errors.h"

#include <windowsx.h>

const char FormClassName[] = "TForm";

namespace {

// bsDialog: caption, close box, a dialog frame that does not resize.
const DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
const DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

int SystemColor(TColor color)
{
    switch (color) {
    case clBtnFace: return COLOR_BTNFACE;
    case clWindowText: return COLOR_WINDOWTEXT;
    }
    return COLOR_WINDOWTEXT;
}

TForm::TNative& FormOf(HWND hwnd)
{
    return *reinterpret_cast<TForm::TNative*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

BOOL OnNcCreate(HWND hwnd, LPCREATESTRUCTA create)
{
    auto* form = static_cast<TForm::TNative*>(create->lpCreateParams);
    form->Handle = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    return FORWARD_WM_NCCREATE(hwnd, create, DefWindowProcA);
}

// Only our buttons' clicks count: IDOK and IDCANCEL, which the system sends
// for Enter and Escape in some places, are no control's ID and do nothing.
void OnCommand(HWND hwnd, int id, HWND control, UINT code)
{
    if (!control || code != BN_CLICKED)
        return;
    if (TControl::TNative* button = FormOf(hwnd).ControlById(id))
        FormOf(hwnd).Click(*button);
}

BOOL OnEraseBkgnd(HWND hwnd, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(SystemColor(FormOf(hwnd).Settings.Color)));
    return TRUE;
}

// Labels stand on the form's colour, in the font's colour.
HBRUSH OnCtlColorStatic(HWND hwnd, HDC dc, HWND /*child*/, int /*type*/)
{
    const TFormSettings& settings = FormOf(hwnd).Settings;
    SetTextColor(dc, GetSysColor(SystemColor(settings.FontColor)));
    SetBkColor(dc, GetSysColor(SystemColor(settings.Color)));
    return GetSysColorBrush(SystemColor(settings.Color));
}

// The focus leaves with the form and comes back to the same control.
void OnActivate(HWND hwnd, UINT state, HWND /*other*/, BOOL minimized)
{
    if (state == WA_INACTIVE)
        FormOf(hwnd).RememberFocus();
    else if (!minimized)
        FormOf(hwnd).RestoreFocus();
}

void OnSetFocus(HWND hwnd, HWND /*previous*/) { FormOf(hwnd).RestoreFocus(); }

void OnDestroy(HWND hwnd)
{
    TForm::TNative& form = FormOf(hwnd);
    if (Application->MainForm() && &Application->MainForm()->Native() == &form)
        PostQuitMessage(0);
}

// Asked while the form is dragged towards a monitor of another scale: the
// size that OnDpiChanged will give it there. Windows would scale the size
// linearly, while the controls follow the font's measure; answered, the
// rectangle that WM_DPICHANGED suggests already fits, and the window is
// sized once.
BOOL OnGetDpiScaledSize(HWND hwnd, int pixelsPerInch, SIZE& size)
{
    size = FrameSizeAt(pixelsPerInch, FormStyle, FormExStyle,
                       FormOf(hwnd).ClientSizeAt(pixelsPerInch));
    return TRUE;
}

// Moved to a monitor of another scale (per-monitor awareness): the form
// scales itself again, to the new pixels per inch, where Windows suggests.
// Only there: the frame is sized from the controls, as OnGetDpiScaledSize
// told Windows, and not from a rectangle scaled linearly where Windows did
// not ask (before Windows 10 1703).
void OnDpiChanged(HWND hwnd, int pixelsPerInch, const RECT& suggested)
{
    FormOf(hwnd).Rescale(pixelsPerInch);
    FormOf(hwnd).FitFrame({suggested.left, suggested.top});
}

void OnNcDestroy(HWND hwnd)
{
    FormOf(hwnd).Handle = nullptr;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
}

LRESULT HandleFormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NCCREATE && !GetWindowLongPtrA(hwnd, GWLP_USERDATA))
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
        HANDLE_MSG(hwnd, WM_NCCREATE, OnNcCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColorStatic);
        HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(hwnd, WM_SETFOCUS, OnSetFocus);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
        HANDLE_MSG(hwnd, WM_NCDESTROY, OnNcDestroy);
    case WM_GETDPISCALEDSIZE:
        return OnGetDpiScaledSize(hwnd, static_cast<int>(wParam), *reinterpret_cast<SIZE*>(lParam));
    case WM_DPICHANGED:
        OnDpiChanged(hwnd, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// No exception may unwind through the system's code that called us.
LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleFormMessage(hwnd, message, wParam, lParam);
    } catch (const std::exception& failure) {
        Application->HandleException(failure);
        return 0;
    }
}

// One class for every form, with the application icon ("MAINICON"), big
// and small.
void RegisterFormClass()
{
    static bool registered = false;
    if (registered)
        return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = FormClassName;
    if (!RegisterClassExA(&wc))
        throw Exception("Cannot register the window class");
    registered = true;
}

// Move, a separator, Close: whatever else the system put in goes.
void TrimSystemMenu(HWND hwnd)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        UINT id = GetMenuItemID(menu, i);
        if (id != SC_MOVE && id != SC_CLOSE)
            DeleteMenu(menu, i, MF_BYPOSITION);
    }
    InsertMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

POINT TopLeftOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {r.left, r.top};
}

void CentreOnScreen(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The starter's show request (minimized, maximized, ...), where it made one.
// Asked for explicitly, because not every system applies it to SW_SHOWDEFAULT.
int StartupShowCommand()
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace

// Made at the system's scale, which a monitor of its own may not share: no
// WM_DPICHANGED comes for the monitor a window is created on.
TForm::TNative::TNative(const TFormSettings& settings)
    : Settings(settings), Font(MakeFont(settings, ScreenPixelsPerInch())),
      Scaling(Font.ZeroHeight, settings.TextHeight)
{
    RegisterFormClass();
    CreateWindowExA(FormExStyle, FormClassName, settings.Caption, FormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (!Handle) {
        DeleteObject(Font.Handle);
        throw Exception("Cannot create the window");
    }
    if (int monitors = WindowPixelsPerInch(Handle); monitors != ScreenPixelsPerInch())
        Rescale(monitors);
    FitFrame(TopLeftOf(Handle));
    TrimSystemMenu(Handle);
}

void TForm::TNative::FitFrame(POINT topLeft)
{
    SIZE frame = FrameSizeAt(WindowPixelsPerInch(Handle), FormStyle, FormExStyle, ClientSize());
    SetWindowPos(Handle, nullptr, topLeft.x, topLeft.y, frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm::TNative::~TNative()
{
    if (Handle)
        DestroyWindow(Handle);
    DeleteObject(Font.Handle);
}

HWND TForm::TNative::CreateChild(const char* className, DWORD style, DWORD exStyle,
                                 const TBounds& bounds, const std::string& text, int id)
{
    return Adopt(CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                 bounds.Left, bounds.Top, bounds.Width, bounds.Height, Handle,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr));
}

HWND TForm::TNative::Adopt(HWND child)
{
    if (!child)
        throw Exception("Cannot create a control");
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Handle), FALSE);
    return child;
}

SIZE TForm::TNative::TextExtent(HFONT font, const std::string& text) const
{
    HDC dc = GetDC(Handle);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(Handle, dc);
    return size;
}

void TForm::TNative::Show()
{
    FitFrame(TopLeftOf(Handle));
    CentreOnScreen(Handle);
    PrepareFocus();
    ShowWindow(Handle, StartupShowCommand());
    UpdateWindow(Handle);
    if (GetActiveWindow() == Handle)
        RestoreFocus();
}

TForm::TForm(const TFormSettings& settings) : native_(std::make_unique<TNative>(settings)) {}

TForm::~TForm() = default;

void TForm::Show() { native_->Show(); }
