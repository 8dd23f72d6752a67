// Labels, edit boxes and push buttons: child windows of the system's
// STATIC, EDIT and BUTTON classes, placed as the form's scaling says.
#include "native.h"

namespace {

const int NoTabOrder = -1;

HWND MakeLabel(TForm::TNative& form, const TBounds& bounds, const std::string& caption, int id)
{
    SIZE text = form.TextExtent(caption);
    TBounds scaled = form.Scaling.Scale(bounds);
    return form.CreateChild("STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0,
                            {scaled.Left, scaled.Top, text.cx, text.cy}, caption, id);
}

HWND MakeEdit(TForm::TNative& form, const TBounds& bounds, const std::string& text, int id)
{
    TBounds scaled = form.Scaling.Scale(bounds);
    scaled.Height = EditBoxHeight(form.Font.CharacterHeight);
    return form.CreateChild("EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, scaled,
                            text, id);
}

HWND MakeButton(TForm::TNative& form, const TBounds& bounds, const std::string& caption, int id)
{
    return form.CreateChild("BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, form.Scaling.Scale(bounds),
                            caption, id);
}

// Windows names an edit box after the static text found by walking back
// through its siblings in z-order; directly after its label, the walk ends
// there. Focus and keys follow the tab order, so nothing else changes.
void PlaceAfter(HWND box, HWND label)
{
    SetWindowPos(box, label, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

TControl::TNative::TNative(TForm& owner, TControlKind kind, int tabOrder)
    : Form(owner.Native()), Kind(kind), TabOrder(tabOrder), Id(Form.NextId++)
{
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
    Native().Handle = MakeLabel(Native().Form, bounds, caption, Native().Id);
}

TEdit::TEdit(TForm& owner, const TBounds& bounds, const std::string& text, int tabOrder,
             int maxLength, const TLabel* label)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Edit, tabOrder))
{
    Native().Handle = MakeEdit(Native().Form, bounds, text, Native().Id);
    SendMessageA(Native().Handle, EM_LIMITTEXT, maxLength, 0);
    if (label)
        PlaceAfter(Native().Handle, label->Native().Handle);
}

std::string TEdit::Text() const
{
    std::string text(GetWindowTextLengthA(Native().Handle) + 1, '\0');
    text.resize(GetWindowTextA(Native().Handle, text.data(), static_cast<int>(text.size())));
    return text;
}

TButton::TButton(TForm& owner, const TBounds& bounds, const std::string& caption, int tabOrder,
                 TNotifyEvent onClick)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Button, tabOrder))
{
    Native().OnClick = std::move(onClick);
    Native().Handle = MakeButton(Native().Form, bounds, caption, Native().Id);
}
