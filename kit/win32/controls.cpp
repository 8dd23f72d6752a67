// Labels, edit boxes and push buttons: child windows of the system's
// STATIC, EDIT and BUTTON classes, placed as the form's scaling says.
#include "native.h"

#include "edit_box.h"
#include "wide.h"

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
    return form.Adopt(MakeEditBox(form, scaled, text, id));
}

HWND MakeButton(TForm::TNative& form, const TBounds& bounds, const std::string& caption, int id)
{
    return form.CreateChild("BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, form.Scaling.Scale(bounds),
                            caption, id);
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
             int maxLength)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Edit, tabOrder))
{
    Native().Handle = MakeEdit(Native().Form, bounds, text, Native().Id);
    SendMessageA(Native().Handle, EM_LIMITTEXT, maxLength, 0);
}

std::string TEdit::Text() const
{
    // The box never holds a character without one byte of the code page.
    HWND box = Native().Handle;
    TWideText text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1);
    int length = GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
    return AnsiFromWideExactly(CP_ACP, text.data(), length).value_or("");
}

TButton::TButton(TForm& owner, const TBounds& bounds, const std::string& caption, int tabOrder,
                 TNotifyEvent onClick)
    : TControl(std::make_unique<TNative>(owner, TControlKind::Button, tabOrder))
{
    Native().OnClick = std::move(onClick);
    Native().Handle = MakeButton(Native().Form, bounds, caption, Native().Id);
}
