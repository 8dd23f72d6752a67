// Forms on FLTK: the window, its scaling, and its keyboard navigation.
#include "native.h"

#include "ansi.h"
#include "dialog_frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <algorithm>

Fl_Color ColorOf(TColor color)
{
    switch (color) {
    case clBtnFace:
        return FL_BACKGROUND_COLOR;
    case clWindowText:
        return FL_FOREGROUND_COLOR;
    }
    return FL_BACKGROUND_COLOR;
}

TFormWindow::TFormWindow(TForm::TNative& form, int width, int height)
    : Fl_Double_Window(width, height), form_(form)
{
    end();  // controls are added by the form, not by being made
}

int TFormWindow::handle(int event)
{
    // FLTK's own keys move the focus by the widgets' places (the arrows,
    // Enter, Ctrl+N ...) and close the window on Escape: the form has none.
    switch (event) {
    case FL_KEYBOARD:
        if (Fl::event_key() != FL_Tab)
            return 0;
        if (!(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)))
            form_.Step(Fl::event_shift() ? -1 : +1);
        return 1;
    case FL_SHORTCUT:
        return Fl::event_key() == FL_Escape;
    }
    return Fl_Double_Window::handle(event);
}

TForm::TNative::TNative(const TFormSettings& settings)
    : Font(ScreenFont(settings.FontHeight, settings.PixelsPerInch)),
      Scaling(Font.ZeroHeight, settings.TextHeight),
      Window(*this, Scaling.Scale(settings.ClientWidth), Scaling.Scale(settings.ClientHeight))
{
    // bsDialog: a fixed size, which window managers take as "no maximize"
    // too; the rest of the frame is asked for when the window is shown.
    Window.size_range(Window.w(), Window.h(), Window.w(), Window.h());
    Window.copy_label(Utf8FromAnsi(settings.Caption).c_str());
    Window.color(ColorOf(settings.Color));
    Window.labelcolor(ColorOf(settings.FontColor));
    Window.labelfont(Font.Face);
    Window.labelsize(Font.Size);
    DressWindow(Window);
}

void TForm::TNative::Add(Fl_Widget& widget, int tabOrder)
{
    Window.add(widget);
    if (tabOrder < 0)
        return;
    auto stop = std::make_pair(tabOrder, &widget);
    TabStops.insert(std::upper_bound(TabStops.begin(), TabStops.end(), stop,
                                     [](const auto& a, const auto& b) { return a.first < b.first; }),
                    stop);
}

void TForm::TNative::Focus(Fl_Widget& widget)
{
    widget.take_focus();
    if (auto box = dynamic_cast<Fl_Input*>(&widget))
        box->position(box->size(), 0);
}

void TForm::TNative::Step(int by)
{
    if (TabStops.empty())
        return;
    auto at = std::find_if(TabStops.begin(), TabStops.end(),
                           [](const auto& stop) { return stop.second == Fl::focus(); });
    const int count = static_cast<int>(TabStops.size());
    int next = at == TabStops.end() ? (by > 0 ? 0 : count - 1)
                                    : (static_cast<int>(at - TabStops.begin()) + by + count) % count;
    Focus(*TabStops[next].second);
}

void TForm::TNative::FocusFirst()
{
    if (!TabStops.empty())
        Focus(*TabStops.front().second);
}

TForm::TForm(const TFormSettings& settings) : native_(std::make_unique<TNative>(settings)) {}

TForm::~TForm() = default;

void TForm::Show()
{
    // poScreenCenter; X has no show request of the starter's to honour.
    CentreOnScreen(native_->Window);
    native_->Window.show();
    AskForDialogFrame(native_->Window);
    native_->FocusFirst();
}

TControl::TControl(std::unique_ptr<TNative> native) : native_(std::move(native)) {}

TControl::~TControl() = default;
