// The form's focus and keys: the tab order, Tab and Shift+Tab, the arrows
// and Enter on a button, Escape, and the buttons' clicks.
#include "native.h"

#include "kit/application.h"

#include <algorithm>

namespace {

// The controls that take the focus, in their tab order.
std::vector<TControl::TNative*> TabCycle(const std::vector<TControl::TNative*>& controls)
{
    std::vector<TControl::TNative*> cycle;
    for (TControl::TNative* control : controls)
        if (control->TabOrder >= 0)
            cycle.push_back(control);
    // Stable, so controls that share a tab order keep the order in which Add received them.
    std::stable_sort(cycle.begin(), cycle.end(),
                     [](auto* a, auto* b) { return a->TabOrder < b->TabOrder; });
    return cycle;
}

void SelectAll(const TControl::TNative& control)
{
    if (control.Kind == TControlKind::Edit)
        SendMessageA(control.Handle, EM_SETSEL, 0, -1);
}

bool IsButton(const TControl::TNative* control)
{
    return control && control->Kind == TControlKind::Button;
}

// Checks the class name before reading the user data: only in a form's window is that known to
// hold a TNative pointer. The result is also null once OnNcDestroy has cleared it.
TForm::TNative* FormOfWindow(HWND hwnd)
{
    HWND root = GetAncestor(hwnd, GA_ROOT);
    char className[32];
    if (!root || !GetClassNameA(root, className, sizeof className) ||
        lstrcmpA(className, FormClassName) != 0)
        return nullptr;
    return reinterpret_cast<TForm::TNative*>(GetWindowLongPtrA(root, GWLP_USERDATA));
}

}  // namespace

void TForm::TNative::Add(TControl::TNative& control) { Controls.push_back(&control); }

void TForm::TNative::Remove(TControl::TNative& control)
{
    // Runs from the control's destructor while its handle is still set, so a saved focus on it can
    // be recognised and dropped.
    Controls.erase(std::remove(Controls.begin(), Controls.end(), &control), Controls.end());
    if (SavedFocus == control.Handle)
        SavedFocus = nullptr;
}

TControl::TNative* TForm::TNative::ControlOf(HWND handle) const
{
    for (TControl::TNative* control : Controls)
        if (control->Handle == handle)
            return control;
    return nullptr;
}

TControl::TNative* TForm::TNative::ControlById(int id) const
{
    for (TControl::TNative* control : Controls)
        if (control->Id == id)
            return control;
    return nullptr;
}

void TForm::TNative::FocusByKeyboard(TControl::TNative& control)
{
    SetFocus(control.Handle);
    SelectAll(control);
}

void TForm::TNative::FocusNext(const TControl::TNative* from, bool forward)
{
    std::vector<TControl::TNative*> cycle = TabCycle(Controls);
    if (cycle.empty())
        return;
    // A null `from` (focus on no control of the form) or a label is not in the cycle; the move
    // then starts at the first control, or at the last when going back.
    auto at = std::find(cycle.begin(), cycle.end(), from);
    std::size_t count = cycle.size();
    std::size_t next;
    // Going back adds count - 1 instead of subtracting 1, which would wrap the unsigned index
    // below zero: of three controls, from index 0, (0 + 2) % 3 gives 2, the last.
    if (at == cycle.end())
        next = forward ? 0 : count - 1;
    else
        next = (static_cast<std::size_t>(at - cycle.begin()) + (forward ? 1 : count - 1)) % count;
    FocusByKeyboard(*cycle[next]);
}

// Show calls this before the window is visible. The focus is only noted here; RestoreFocus sets it
// on activation.
void TForm::TNative::PrepareFocus()
{
    std::vector<TControl::TNative*> cycle = TabCycle(Controls);
    if (cycle.empty())
        return;
    SavedFocus = cycle.front()->Handle;
    SelectAll(*cycle.front());
}

void TForm::TNative::RememberFocus()
{
    // Focus on the form itself or outside it leaves the earlier saved control in place.
    HWND focus = GetFocus();
    if (focus && IsChild(Handle, focus))
        SavedFocus = focus;
}

void TForm::TNative::RestoreFocus()
{
    // Without SelectAll, unlike FocusByKeyboard, so a box gets back the selection or caret it had.
    if (SavedFocus && IsWindow(SavedFocus))
        SetFocus(SavedFocus);
}

bool TForm::TNative::DialogKey(HWND focus, WPARAM key)
{
    TControl::TNative* control = ControlOf(focus);
    switch (key) {
    case VK_TAB:
        // GetKeyState is negative while the key is down, so Shift held means backwards.
        FocusNext(control, GetKeyState(VK_SHIFT) >= 0);
        return true;
    case VK_RETURN:  // no default button: only a focused button takes Enter
        // Sent as the click notification a button itself gives, so Enter takes the same way
        // through OnCommand to Click as the mouse.
        if (IsButton(control))
            SendMessageA(Handle, WM_COMMAND, MAKEWPARAM(control->Id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(control->Handle));
        return true;
    case VK_ESCAPE:  // no cancel button
        return true;
    case VK_RIGHT:
    case VK_DOWN:
    case VK_LEFT:
    case VK_UP:
        if (!IsButton(control))
            return false;  // an edit box moves its caret
        FocusNext(control, key == VK_RIGHT || key == VK_DOWN);
        return true;
    }
    return false;
}

// No exception may unwind through the system's code that called us: the
// failure stops here and goes to the error box.
void TForm::TNative::Click(TControl::TNative& button)
{
    if (!button.OnClick)
        return;
    try {
        button.OnClick(button.Sender);
    } catch (const std::exception& failure) {
        Application->HandleException(failure);
    }
}

bool TranslateDialogKey(const MSG& message)
{
    // Alt combinations arrive as WM_SYSKEYDOWN and so stay with the system.
    if (message.message != WM_KEYDOWN)
        return false;
    TForm::TNative* form = FormOfWindow(message.hwnd);
    return form && form->DialogKey(message.hwnd, message.wParam);
}
