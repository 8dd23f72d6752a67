/*
 * Does the plain calculations behind titles, error texts and layout; fonts scale by pixels per
 * inch and lengths by text height, and both end in the same rounding division.
 */
#include "kit/rules.h"

#include <cstdint>
#include <cstdlib>

std::string TitleFromPath(std::string_view path, char separator)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path
    // counts as the name.
    std::string_view name = path.substr(path.find_last_of(separator) + 1);
    std::string title(name.substr(0, name.find('.')));
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // A final letter gets a full stop after it; a final '.', '!' or ')' does not. The cast makes
    // bytes from 0x80 up compare above '.' as well.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

// Rounds halves away from zero by working on magnitudes: -11 * 144 / 96 is -16.5 and gives -17.
// The denominator must not be zero.
int MulDivRounded(int n, int numerator, int denominator)
{
    std::int64_t product = static_cast<std::int64_t>(n) * numerator;
    std::int64_t half = std::llabs(denominator) / 2;
    bool negative = (product < 0) != (denominator < 0);
    std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScreenFontHeight(int fontHeight, int screenPixelsPerInch, int layoutPixelsPerInch)
{
    if (screenPixelsPerInch == layoutPixelsPerInch)
        return fontHeight;
    return MulDivRounded(fontHeight, screenPixelsPerInch, layoutPixelsPerInch);
}

TScaling::TScaling(int measuredTextHeight, int layoutTextHeight)
    : measured_(measuredTextHeight), layout_(layoutTextHeight)
{
}

int TScaling::Scale(int length) const
{
    return measured_ == layout_ ? length : MulDivRounded(length, measured_, layout_);
}

TBounds TScaling::Scale(const TBounds& bounds) const
{
    return {Scale(bounds.Left), Scale(bounds.Top), Scale(bounds.Width), Scale(bounds.Height)};
}

int EditBoxHeight(int characterHeight) { return characterHeight + 8; }
