// The FLTK side of forms and controls: a form is an Fl_Double_Window of our
// own, each control a widget in it. The form does its own keyboard
// navigation, because FLTK's follows the order of creation and the widgets'
// places, and ours follows the tab order.
#pragma once

#include "kit/forms.h"
#include "kit/rules.h"
#include "screen.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TControl::TNative {
    std::unique_ptr<Fl_Widget> Widget;  // leaves the form's window when deleted
};

// The form's window: Tab and Shift+Tab follow the tab order, the arrows
// never move the focus by FLTK's rules, and Escape does not close it.
class TFormWindow : public Fl_Double_Window {
public:
    TFormWindow(TForm::TNative& form, int width, int height);
    int handle(int event) override;

private:
    TForm::TNative& form_;
};

struct TForm::TNative {
    explicit TNative(const TFormSettings& settings);

    // Puts a control's widget, already placed, on the form; a tab order of
    // -1 keeps it out of the cycle.
    void Add(Fl_Widget& widget, int tabOrder);
    // Moves the focus as the keyboard does: an edit box's whole text selected.
    void Focus(Fl_Widget& widget);
    // To the next (+1) or previous (-1) control of the tab order, round the cycle.
    void Step(int by);
    void FocusFirst();

    TScreenFont Font;
    TScaling Scaling;
    TFormWindow Window;
    std::vector<std::pair<int, Fl_Widget*>> TabStops;  // by tab order
};

// Text drawn as it is, at the top left, in the widget's label font and
// colour: no '@' symbols and no inner margin, as a Windows label draws.
class TTextWidget : public Fl_Widget {
public:
    explicit TTextWidget(std::string text) : Fl_Widget(0, 0, 0, 0), text_(std::move(text)) {}

    void draw() override
    {
        fl_font(labelfont(), labelsize());
        fl_color(labelcolor());
        fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
    }

private:
    std::string text_;
};

// The stand-ins for the system's colours.
Fl_Color ColorOf(TColor color);

// What every window of the program carries: its icon and its class.
void DressWindow(Fl_Window& window);
