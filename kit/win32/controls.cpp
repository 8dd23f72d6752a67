// Labels, edit boxes and push buttons: child windows of the system's
// STATIC, EDIT and BUTTON classes, placed as the form's scaling says.
#include "native.h"

#include "dll.h"
#include "edit_box.h"
#include "wide.h"

#include "kit/errors.h"

#include <commctrl.h>

namespace {

const int NoTabOrder = -1;

// Common Controls 6, which the manifest asks for, takes over the button and
// the boxes once loaded and told to. Loaded with the first control, where a
// program that makes its controls directly meets it: linked, it loads before
// main, and under Wine its classes bring the display driver and the theme
// along (40 ms before main). Should it fail, the system's classic controls
// serve as before.
void LoadCommonControls()
{
    static const bool loaded = [] {
        auto initialize = DllFunction<decltype(&InitCommonControlsEx)>(
            LoadLibraryW(L"comctl32.dll"), "InitCommonControlsEx");
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_STANDARD_CLASSES};
        return initialize && initialize(&classes);
    }();
    static_cast<void>(loaded);
}

HWND MakeLabel(TForm::TNative& form, const TBounds& bounds, const std::string& caption, int id)
{
    return form.CreateChild("STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0,
                            PlaceControl(form, TControlKind::Label, bounds, caption), caption, id);
}

HWND MakeEdit(TForm::TNative& form, const TBounds& bounds, const std::string& text, int id)
{
    return form.Adopt(
        MakeEditBox(form, PlaceControl(form, TControlKind::Edit, bounds, text), text, id));
}

HWND MakeButton(TForm::TNative& form, const TBounds& bounds, const std::string& caption, int id)
{
    return form.CreateChild("BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0,
                            PlaceControl(form, TControlKind::Button, bounds, caption), caption, id);
}

// Windows names an edit box after the static text found by walking back
// through its siblings in z-order; directly after its label, the walk ends
// there. Focus and keys follow the tab order, so nothing else changes.
void PlaceAfter(HWND box, HWND label)
{
    SetWindowPos(box, label, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

// A label is as large as its text; an edit box as high as its font's
// characters and its border; the rest as laid out, scaled. The form's
// rescaling places them again by the same rule.
TBounds PlaceControl(const TForm::TNative& form, TControlKind kind, const TBounds& layout,
                     const std::string& text)
{
    return PlaceControlIn(form, form.Font, form.Scaling, kind, layout, text);
}

TBounds PlaceControlIn(const TForm::TNative& form, const TFormFont& font, const TScaling& scaling,
                       TControlKind kind, const TBounds& layout, const std::string& text)
{
    TBounds scaled = scaling.Scale(layout);
    if (kind == TControlKind::Label) {
        SIZE extent = form.TextExtent(font.Handle, text);
        scaled.Width = extent.cx;
        scaled.Height = extent.cy;
    } else if (kind == TControlKind::Edit) {
        scaled.Height = EditBoxHeight(font.CharacterHeight);
    }
    return scaled;
}

TControl::TNative::TNative(TForm& owner, TControlKind kind, int tabOrder)
    : Form(owner.Native()), Kind(kind), TabOrder(tabOrder), Id(Form.NextId++)
{
    LoadCommonControls();
}

TControl::TNative::~TNative()
{
    Form.Remove(*this);
    if (Handle && IsWindow(Handle))
        DestroyWindow(Handle);
}

TControl::TControl(std::unique_ptr<TNative> native) : native_(std::move(native))
{
    native_->Sender = this;
    native_->Form.Add(*native_);
}

TControl::~TControl() = default;

TLabel::TLabel(TForm& owner, const TBounds& bounds, const std::string& caption)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Label, NoTabOrder))
{
    Native().Layout = bounds;
    Native().Handle = MakeLabel(Native().Form, bounds, caption, Native().Id);
}

TEdit::TEdit(TForm& owner, const TBounds& bounds, const std::string& text, int tabOrder,
             int maxLength, const TLabel* label)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Edit, tabOrder))
{
    Native().Layout = bounds;
    Native().Handle = MakeEdit(Native().Form, bounds, text, Native().Id);
    SendMessageA(Native().Handle, EM_LIMITTEXT, maxLength, 0);
    if (label) {
        PlaceAfter(Native().Handle, label->Native().Handle);
        Native().Name = TextOf(label->Native().Handle);
    }
}

std::string TextOf(HWND window)
{
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

TWideText TextOfBox(HWND box)
{
    TWideText text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1);
    int length = GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The box refuses any character without one byte of the code page; should
// one get in all the same, no key is made up for it.
std::string TEdit::Text() const
{
    TWideText text = TextOfBox(Native().Handle);
    std::optional<std::string> ansi =
        AnsiFromWideExactly(CP_ACP, text.data(), static_cast<int>(text.size()));
    if (!ansi)
        throw EConvertError(Native().Name);
    return *ansi;
}

TButton::TButton(TForm& owner, const TBounds& bounds, const std::string& caption, int tabOrder,
                 TNotifyEvent onClick)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Button, tabOrder))
{
    Native().OnClick = std::move(onClick);
    Native().Layout = bounds;
    Native().Handle = MakeButton(Native().Form, bounds, caption, Native().Id);
}
