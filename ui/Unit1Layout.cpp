/*
 * Holds the dialog's fixed layout as two constant tables and answers two questions about a control
 * row: what text it starts with, and which label names it. Labels and edit boxes are tied together
 * only by sharing the same Input value, which also indexes PadButtons for their text. Both
 * functions only read the tables and return fresh values.
 */
#include "Unit1Layout.h"

// The client area must enclose every row below: the right-hand boxes end at 264 + 49 = 313 of 323,
// and the button at 216 + 25 = 241 of 245.
const TFormSettings Form1Settings = {
    "Padwright by Belcor + Tessaly_",  // Caption
    323, 245,                          // ClientWidth, ClientHeight
    bsDialog, poScreenCenter, clBtnFace,
    "MS Sans Serif", -11, clWindowText,  // Font: name, height, colour
    96, 13,                            // PixelsPerInch, TextHeight
};

namespace {
const int NoTab = -1;
const std::nullopt_t NoInput = std::nullopt;
}


// Text may be nullptr only where Input is set. Tab numbers don't follow the screen: Button1 holds
// 1, between the pbStart box (0) and the pbA box (2).
const std::array<TControlRow, 25> Form1Controls = {{
    // field         left top  w    h   caption or text  tab    input     max click
    {&TForm1::Label1, {24, 24, 22, 13}, nullptr, NoTab, pbStart, 0, nullptr},
    {&TForm1::Label2, {96, 24, 7, 13}, nullptr, NoTab, pbA, 0, nullptr},
    {&TForm1::Label3, {208, 24, 7, 13}, nullptr, NoTab, pbB, 0, nullptr},
    {&TForm1::Label4, {280, 24, 7, 13}, nullptr, NoTab, pbZ, 0, nullptr},
    {&TForm1::Label5, {24, 72, 28, 13}, nullptr, NoTab, pbLeftC, 0, nullptr},
    {&TForm1::Label6, {96, 72, 24, 13}, nullptr, NoTab, pbUpC, 0, nullptr},
    {&TForm1::Label7, {208, 72, 38, 13}, nullptr, NoTab, pbDownC, 0, nullptr},
    {&TForm1::Label8, {272, 72, 35, 13}, nullptr, NoTab, pbRightC, 0, nullptr},
    {&TForm1::Label9, {96, 120, 6, 13}, nullptr, NoTab, pbL, 0, nullptr},
    {&TForm1::Label10, {208, 120, 8, 13}, nullptr, NoTab, pbR, 0, nullptr},
    {&TForm1::Label11, {16, 168, 295, 13}, "USE ALL UPPERCASE AND RUN IN YOUR ULTRAHLE DIR", NoTab, NoInput, 0, nullptr},
    {&TForm1::Label12, {64, 184, 181, 13}, "After you click this, exit out, and enjoy.", NoTab, NoInput, 0, nullptr},
    {&TForm1::Label13, {80, 200, 158, 13}, "Greets to #quillmoth on efnet.", NoTab, NoInput, 0, nullptr},
    {&TForm1::Label14, {104, 0, 109, 13}, "by:  Belcor and Tessaly_", NoTab, NoInput, 0, nullptr},
    {&TForm1::Edit1, {8, 40, 49, 21}, nullptr, 0, pbStart, 1, nullptr},
    {&TForm1::Button1, {120, 216, 75, 25}, "Patch", 1, NoInput, 0, &TForm1::Button1Click},
    {&TForm1::Edit2, {80, 40, 49, 21}, nullptr, 2, pbA, 1, nullptr},
    {&TForm1::Edit3, {192, 40, 49, 21}, nullptr, 3, pbB, 1, nullptr},
    {&TForm1::Edit4, {264, 40, 49, 21}, nullptr, 4, pbZ, 1, nullptr},
    {&TForm1::Edit5, {8, 88, 49, 21}, nullptr, 5, pbLeftC, 1, nullptr},
    {&TForm1::Edit6, {80, 88, 49, 21}, nullptr, 6, pbUpC, 1, nullptr},
    {&TForm1::Edit7, {192, 88, 49, 21}, nullptr, 7, pbDownC, 1, nullptr},
    {&TForm1::Edit8, {264, 88, 49, 21}, nullptr, 8, pbRightC, 1, nullptr},
    {&TForm1::Edit9, {80, 136, 49, 21}, nullptr, 9, pbL, 1, nullptr},
    {&TForm1::Edit10, {192, 136, 49, 21}, nullptr, 10, pbR, 1, nullptr},
}};

std::string InitialText(const TControlRow& row)
{
    // Without an input, Text must be non-null, since std::string can't be built from a null
    // pointer.
    if (!row.Input)
        return row.Text;
    if (std::holds_alternative<TLabel* TForm1::*>(row.Field))
        return PadButtons[*row.Input].DisplayName;
    // Parentheses select the count-and-character constructor, giving one character to match the
    // boxes' MaxLength of 1; braces would make a two-character string.
    return std::string(1, static_cast<char>(PadButtons[*row.Input].DefaultKey));
}

TLabelField LabelOf(const TControlRow& box)
{
    for (const TControlRow& row : Form1Controls) {
        // Compares addresses, not contents, so box must be an element of Form1Controls itself; a
        // copy would never stop the scan.
        if (&row == &box)
            break;
        auto label = std::get_if<TLabelField>(&row.Field);
        // Two empty optionals compare equal, so without the box.Input test Button1 would be given
        // Label11. For Edit2, pbA matches at Label2.
        if (label && box.Input && row.Input == box.Input)
            return *label;
    }
    return nullptr;
}
