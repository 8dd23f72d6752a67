// Labels, edit boxes and push buttons on FLTK.
#include "native.h"

#include "ansi.h"
#include "edit_box.h"
#include "kit/application.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <exception>
#include <string>
#include <utility>

namespace {

// A push button that Space and Enter press while it has the focus, and
// whose arrows move the focus along the form's tab order.
class TPushButton : public Fl_Button {
public:
    // The form is kept by reference and the sender as a bare pointer, so both must outlive the
    // button.
    TPushButton(TForm::TNative& form, TObject* sender, TNotifyEvent onClick)
        : Fl_Button(0, 0, 0, 0), form_(form), sender_(sender), onClick_(std::move(onClick))
    {
        // FLTK takes a plain function pointer, so the button travels as the callback's argument.
        // Mouse clicks arrive this way, while the keys in handle call Click directly; both meet
        // there.
        callback([](Fl_Widget*, void* self) { static_cast<TPushButton*>(self)->Click(); }, this);
    }

    int handle(int event) override
    {
        // Shift is not among the excluded modifiers, so Shift+Space still presses the button. Keys
        // with Ctrl, Alt or Meta, and those the switch does not name, go on to Fl_Button.
        if (event == FL_KEYBOARD && Fl::focus() == this && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) {
            switch (Fl::event_key()) {
            case ' ':
            case FL_Enter:
            case FL_KP_Enter:
                Click();
                return 1;
            case FL_Right:
            case FL_Down:
                form_.Step(+1);
                return 1;
            case FL_Left:
            case FL_Up:
                form_.Step(-1);
                return 1;
            }
        }
        return Fl_Button::handle(event);
    }

    // Where a click reaches the program: a failure of the handler is shown here.
    void Click()
    {
        try {
            // A button made without a handler does nothing when pressed.
            if (onClick_)
                onClick_(sender_);
        } catch (const std::exception& failure) {
            Application->HandleException(failure);
        }
    }

private:
    TForm::TNative& form_;
    TObject* sender_;
    TNotifyEvent onClick_;
};

// Gives a widget the form's font and puts it on the form.
std::unique_ptr<TControl::TNative> Place(TForm& owner, std::unique_ptr<Fl_Widget> widget, int tabOrder)
{
    TForm::TNative& form = owner.Native();
    widget->labelfont(form.Font.Face);
    widget->labelsize(form.Font.Size);
    widget->labelcolor(form.Window.labelcolor());
    // From here the form's window has the widget as a child, though the control made below owns
    // it. A control must therefore be deleted before its form's window, since an FLTK group
    // deletes the children it still has.
    form.Add(*widget, tabOrder);
    return std::make_unique<TControl::TNative>(TControl::TNative{std::move(widget)});
}

std::unique_ptr<TControl::TNative> MakeLabel(TForm& owner, const TBounds& bounds, const std::string& caption)
{
    const TForm::TNative& form = owner.Native();
    std::string text = Utf8FromAnsi(caption);
    // fl_measure works with the current font, so the form's has to be selected first.
    fl_font(form.Font.Face, form.Font.Size);
    int width = 0, height = 0;
    // A width of 0 going in means no wrapping, and the last 0 turns off '@' symbols, as
    // TTextWidget does when it draws; otherwise the measured size would not fit the drawn text.
    fl_measure(text.c_str(), width, height, 0);
    auto label = std::make_unique<TTextWidget>(text);
    // Only the position comes from the bounds; the size is that of the text, already in screen
    // pixels and so not scaled.
    label->resize(form.Scaling.Scale(bounds.Left), form.Scaling.Scale(bounds.Top), width, height);
    return Place(owner, std::move(label), -1);
}

std::unique_ptr<TControl::TNative> MakeEdit(TForm& owner, const TBounds& bounds, const std::string& text,
                                           int tabOrder, int maxLength)
{
    const TForm::TNative& form = owner.Native();
    TBounds scaled = form.Scaling.Scale(bounds);
    std::unique_ptr<Fl_Input> box = MakeEditBox();
    // The height in the bounds is ignored: the box is as high as the font needs, 24 pixels for a
    // character height of 16.
    box->resize(scaled.Left, scaled.Top, scaled.Width, EditBoxHeight(form.Font.CharacterHeight));
    // Place sets only the label's font, which the box does not use for its contents.
    box->textfont(form.Font.Face);
    box->textsize(form.Font.Size);
    box->maximum_size(maxLength);
    box->value(Utf8FromAnsi(text).c_str());
    return Place(owner, std::move(box), tabOrder);
}

std::unique_ptr<TControl::TNative> MakeButton(TForm& owner, const TBounds& bounds, const std::string& caption,
                                             int tabOrder, TObject* sender, TNotifyEvent onClick)
{
    TForm::TNative& form = owner.Native();
    TBounds scaled = form.Scaling.Scale(bounds);
    auto button = std::make_unique<TPushButton>(form, sender, std::move(onClick));
    button->resize(scaled.Left, scaled.Top, scaled.Width, scaled.Height);
    // The converted caption is a temporary, so the button needs a copy of its own; label() would
    // keep only the pointer.
    button->copy_label(Utf8FromAnsi(caption).c_str());
    return Place(owner, std::move(button), tabOrder);
}

}  // namespace

TLabel::TLabel(TForm& owner, const TBounds& bounds, const std::string& caption)
    : TControl(MakeLabel(owner, bounds, caption))
{
}

// FLTK 1.3 offers no accessibility interface: nothing for the label to name.
TEdit::TEdit(TForm& owner, const TBounds& bounds, const std::string& text, int tabOrder, int maxLength,
             const TLabel* /*label*/)
    : TControl(MakeEdit(owner, bounds, text, tabOrder, maxLength))
{
}

std::string TEdit::Text() const
{
    // The box never holds a character without a Windows-1252 byte.
    return AnsiFromUtf8(dynamic_cast<const Fl_Input&>(*Native().Widget).value()).value_or("");
}

// The base class is still being built when this is passed on, so MakeButton may only store it; the
// handler first gets it on a click.
TButton::TButton(TForm& owner, const TBounds& bounds, const std::string& caption, int tabOrder,
                 TNotifyEvent onClick)
    : TControl(MakeButton(owner, bounds, caption, tabOrder, this, std::move(onClick)))
{
}
