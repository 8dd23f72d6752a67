// A Unicode window, so that what is typed or pasted arrives as itself and
// not as the system's best fit in the ANSI code page ("e" for "é"). A change
// that brings in a character without one byte of that page, or more
// characters than the box's limit, is undone at once, as the Linux boxes
// undo one without a Windows-1252 byte; a text set from outside (another
// program's WM_SETTEXT, which passes neither the limit nor the filter) is
// refused the same way.
//
// The box is subclassed the old way, its own window procedure kept in its
// user data: comctl32's SetWindowSubclass keeps its chain in a window
// property and reads it at every message, which under Wine is a round trip
// to the server each time (about 230 before the dialog shows, 400 in all).
#include "edit_box.h"

#include "kit/application.h"
#include "wide.h"

#include <cwchar>
#include <exception>

namespace {

struct TBoxState {
    TWideText Text;  // without its terminating zero
    DWORD Start = 0, End = 0;
};

TBoxState StateOf(HWND box)
{
    TBoxState state;
    state.Text = TextOfBox(box);
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&state.Start),
                 reinterpret_cast<LPARAM>(&state.End));
    return state;
}

// What the box may hold: characters of one byte of the code page each, no
// more of them than its limit.
bool IsKeyText(HWND box, const wchar_t* text, std::size_t length)
{
    auto limit = static_cast<std::size_t>(SendMessageW(box, EM_GETLIMITTEXT, 0, 0));
    return length <= limit &&
           AnsiFromWideExactly(CP_ACP, text, static_cast<int>(length)).has_value();
}

bool HoldsOnlyKeys(HWND box, const TBoxState& state)
{
    return IsKeyText(box, state.Text.data(), state.Text.size());
}

void Restore(HWND box, TBoxState state)
{
    state.Text.push_back(L'\0');
    SetWindowTextW(box, state.Text.data());
    SendMessageW(box, EM_SETSEL, state.Start, static_cast<LPARAM>(state.End));
}

// The messages by which the user (or the system for them) changes the text.
bool MayChangeText(UINT message)
{
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_KEYDOWN:  // Shift+Insert pastes
    case WM_PASTE:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
        return true;
    }
    return false;
}

// The message as the box's own window procedure handles it.
LRESULT CallBox(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_USERDATA));
    return CallWindowProcW(own, box, message, wParam, lParam);
}

LRESULT CALLBACK KeepKeys(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SETTEXT && !MayChangeText(message))
        return CallBox(box, message, wParam, lParam);
    // No exception may unwind through the system's code that called us.
    try {
        // Checked before it lands, as the box's own restore sets a text too.
        if (message == WM_SETTEXT) {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            if (text && !IsKeyText(box, text, std::wcslen(text)))
                return FALSE;
            return CallBox(box, message, wParam, lParam);
        }
        TBoxState before = StateOf(box);
        LRESULT result = CallBox(box, message, wParam, lParam);
        if (!HoldsOnlyKeys(box, StateOf(box)))
            Restore(box, std::move(before));
        return result;
    } catch (const std::exception& failure) {
        Application->HandleException(failure);
        return 0;
    }
}

}  // namespace

HWND MakeEditBox(TForm::TNative& form, const TBounds& bounds, const std::string& text, int id)
{
    HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", WideFromAnsi(text).data(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                               bounds.Left, bounds.Top, bounds.Width, bounds.Height, form.Handle,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
    if (!box)
        return nullptr;
    // Kept before the swap, so that the first message finds it.
    SetWindowLongPtrW(box, GWLP_USERDATA, GetWindowLongPtrW(box, GWLP_WNDPROC));
    if (!SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeepKeys))) {
        DestroyWindow(box);
        return nullptr;
    }
    return box;
}
