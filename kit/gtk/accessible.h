// What a screen reader reads of the program through ATK (over AT-SPI, the
// interface Orca reads): the names and relations that GTK cannot know.
#pragma once

#include <gtk/gtk.h>

#include <string>

// The form's window is a dialog named after its caption.
void NameDialog(GtkWidget* window, const std::string& caption);

// `widget` is named `name` (a button by its caption, as GTK also does).
void NameControl(GtkWidget* widget, const std::string& name);

// `box` is named after `label`'s text and labelled by it; the label is the
// box's label.
void LabelBox(GtkWidget* box, GtkWidget* label);
