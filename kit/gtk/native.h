// The GTK side of forms and controls: a form is a GtkWindow holding a
// GtkFixed, each control a widget placed in it at its scaled bounds. The
// form does its own keyboard navigation, because GTK's follows the widgets'
// places, and ours follows the tab order.
#pragma once

#include "display.h"
#include "kit/forms.h"
#include "kit/rules.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

struct TControl::TNative {
    // The form's window holds it and destroys it. An edit box's selection
    // and caret are read and written through box_selection.h alone.
    GtkWidget* Widget;
    std::string Name{};  // edit boxes: the caption of the label that names them
};

struct TForm::TNative {
    explicit TNative(const TFormSettings& settings);
    ~TNative();
    TNative(const TNative&) = delete;
    TNative& operator=(const TNative&) = delete;

    // Puts a control's widget on the form at its `scaled` bounds (a width
    // or height of -1: its own). A tab order of -1 keeps it out of the
    // cycle.
    void Add(GtkWidget* widget, const TBounds& scaled, int tabOrder);
    // Moves the focus as the keyboard does: an edit box's whole text selected.
    void Focus(GtkWidget* widget);
    // To the next (+1) or previous (-1) control of the tab order, round the cycle.
    void Step(int by);
    void FocusFirst();

    GtkWidget* Window;
    TScreenFont Font;
    TScaling Scaling;
    GtkWidget* Fixed;
    std::vector<std::pair<int, GtkWidget*>> TabStops;  // by tab order
};

// The top-level window of a form or a box of the program: its caption, the
// program's style and the dialog's frame; centred on the screen.
void DressWindow(GtkWindow* window, const std::string& caption);
