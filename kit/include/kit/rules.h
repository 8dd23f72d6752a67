// The rules that every backend applies alike: the title, the text of an
// error box, and the scaling of a form.
#pragma once

#include "kit/forms.h"

#include <string>
#include <string_view>

// The application title from the program file's full path: the folder
// (everything up to the last `separator`) dropped, the name cut at its first
// ".", and every letter after the first in lower case.
std::string TitleFromPath(std::string_view path, char separator);

// An error box's text: the failure's message, with "." appended when it is
// not empty and its last character's code is above that of ".".
std::string ErrorBoxText(std::string_view message);

// n * numerator / denominator, rounded half away from zero.
int MulDivRounded(int n, int numerator, int denominator);

// The font height for the screen: the layout's height times screen pixels
// per inch over the layout's, when they differ.
int ScreenFontHeight(int fontHeight, int screenPixelsPerInch, int layoutPixelsPerInch);

// How a form grows or shrinks: by the height of "0" in its font as measured
// now, against the text height of its layout.
class TScaling {
public:
    TScaling(int measuredTextHeight, int layoutTextHeight);
    int Scale(int length) const;
    TBounds Scale(const TBounds& bounds) const;

private:
    int measured_, layout_;
};

// An edit box is as high as its font's characters plus its border.
int EditBoxHeight(int characterHeight);
