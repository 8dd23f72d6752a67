// The stored layout of TForm1: its window settings and its controls, in the
// order of creation. The form is built from these tables and from nothing
// else.
#pragma once

#include "Unit1.h"

#include "patch/KeyBindings.h"

#include <array>
#include <optional>
#include <variant>

// Which field of the form a control fills; the field's type is its kind.
using TForm1Field = std::variant<TLabel* TForm1::*, TEdit* TForm1::*, TButton* TForm1::*>;

struct TControlRow {
    TForm1Field Field;
    TBounds Bounds;  // as laid out; labels and edit boxes size themselves
    // The caption or text. Where Input is set, the text comes from the
    // input instead: a label shows its display name, a box its default key.
    const char* Text;
    int TabOrder;                    // edit boxes and the button
    // The input a label names or a box holds; a box is named by its input's label.
    std::optional<TPadButton> Input;
    int MaxLength;                   // edit boxes: characters they hold
    void (TForm1::*OnClick)(TObject* Sender);  // the button
};

extern const TFormSettings Form1Settings;
extern const std::array<TControlRow, 25> Form1Controls;

// A row's caption or text, as the form shows it at start.
std::string InitialText(const TControlRow& row);

// The label that names a row's box: the label of the same input among the
// rows before it, so it is made first. Null where there is none.
using TLabelField = TLabel* TForm1::*;
TLabelField LabelOf(const TControlRow& box);
