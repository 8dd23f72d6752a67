// The edit box of the FLTK forms.
#include "edit_box.h"

#include "ansi.h"
#include "kit/application.h"

#include <FL/Fl.H>

#include <exception>
#include <string>

namespace {

// An edit box that holds only what Windows-1252 can: a change that would
// bring in any other character, typed or pasted, is undone at once. Up and
// Down move the caret as Left and Right do, as in a Windows edit box.
class TEditBox : public Fl_Input {
public:
    TEditBox() : Fl_Input(0, 0, 0, 0) {}

    int handle(int event) override
    {
        if (event != FL_KEYBOARD && event != FL_PASTE)
            return Fl_Input::handle(event);
        // No exception may unwind through FLTK's code that called us.
        try {
            return HandleInput(event);
        } catch (const std::exception& failure) {
            Application->HandleException(failure);
            return 1;
        }
    }

private:
    int HandleInput(int event)
    {
        const int key = Fl::event_key();
        if (event == FL_KEYBOARD && (key == FL_Up || key == FL_Down))
            Fl::e_keysym = key == FL_Up ? FL_Left : FL_Right;
        const std::string before = value();
        const int caret = position(), anchor = mark();
        const int used = Fl_Input::handle(event);
        Fl::e_keysym = key;
        if (!AnsiFromUtf8(value())) {
            value(before.c_str());
            position(caret, anchor);
        }
        return used;
    }
};

}  // namespace

std::unique_ptr<Fl_Input> MakeEditBox() { return std::make_unique<TEditBox>(); }
