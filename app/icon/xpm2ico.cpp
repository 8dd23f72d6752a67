// Makes a Windows icon file of 16 colours from an XPM picture: the build's
// own tool, compiled for the build machine, so that the picture's source
// stays an editable text file.
//
// Usage: xpm2ico PICTURE.xpm ICON.ico
//
// The XPM must use "#RRGGBB" colours or "None" (transparent), at most 16
// colours besides black, which the icon needs for its transparent pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Ends the tool with a nonzero status, which a build can stop on. Being noreturn, it lets the
// checks below go on without an else or a return after it.
[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "xpm2ico: %s\n", why.c_str());
    std::exit(1);
}

std::string ReadFile(const char* name)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        Fail(std::string("cannot read ") + name);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The C string literals of the file, in order, comments skipped.
std::vector<std::string> StringLiterals(const std::string& text)
{
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                Fail("unterminated comment");
            // Steps from the "*" to the "/", which the loop's own increment then passes. Quotes
            // inside a comment are thus not taken for strings.
            ++i;
        } else if (text[i] == '"') {
            // The literal ends at the very next quote; a backslash before it is not treated as an
            // escape.
            std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos)
                Fail("unterminated string");
            literals.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        }
    }
    return literals;
}

struct TRgb {
    std::uint8_t r, g, b;
    bool operator<(const TRgb& o) const { return (r << 16 | g << 8 | b) < (o.r << 16 | o.g << 8 | o.b); }
    bool operator==(const TRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A transparent colour carries black as its rgb, but the flag decides: it is tested before the rgb
// is compared.
struct TColour {
    bool transparent;
    TRgb rgb;
};

// The colour after the "c" key of an XPM colour line.
TColour ParseColour(const std::string& definition)
{
    std::size_t at = definition.find(" c ");
    if (at == std::string::npos)
        Fail("colour without a \"c\" key: " + definition);
    // Skips the three characters of " c " and stops at the next space, so keys that follow the
    // colour are ignored.
    std::string value = definition.substr(at + 3);
    value = value.substr(0, value.find(' '));
    if (value == "None")
        return {true, {0, 0, 0}};
    if (value.size() != 7 || value[0] != '#')
        Fail("colours must be #RRGGBB or None: " + value);
    unsigned long v = std::strtoul(value.c_str() + 1, nullptr, 16);
    return {false, {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}};
}

// The two vectors run in parallel with width * height entries each: pixel (x, y) is at y * width +
// x. A transparent pixel has index 0, black.
struct TPicture {
    int width, height;
    std::vector<TRgb> palette;       // black first
    std::vector<std::uint8_t> index;  // per pixel, rows top down
    std::vector<bool> transparent;
};

// Takes the strings in XPM order: the values line, the colour lines, then the pixel rows. A
// picture of 32 rows and 5 colours needs 1 + 5 + 32 = 38 strings; further ones are ignored.
TPicture ParseXpm(const std::vector<std::string>& lines)
{
    if (lines.empty())
        Fail("no XPM values line");
    int width, height, colours, chars;
    if (std::sscanf(lines[0].c_str(), "%d %d %d %d", &width, &height, &colours, &chars) != 4 ||
        width <= 0 || width > 256 || height <= 0 || height > 256 || chars <= 0)
        Fail("bad XPM values line: " + lines[0]);
    if (lines.size() < std::size_t(1 + colours + height))
        Fail("XPM shorter than its values line says");

    TPicture picture{width, height, {{0, 0, 0}}, {}, {}};
    std::map<std::string, TColour> keys;
    for (int c = 0; c < colours; ++c) {
        const std::string& line = lines[1 + c];
        // Drops all but the last character of the pixel key, so that a key such as " c" is not
        // mistaken for the colour's own " c ".
        TColour colour = ParseColour(line.substr(chars - 1));
        keys[line.substr(0, chars)] = colour;
        // Transparent counts as known and takes no palette entry; neither does black, which is
        // there from the start, nor a colour listed under two keys.
        bool known = colour.transparent;
        for (const TRgb& entry : picture.palette)
            known = known || entry == colour.rgb;
        if (!known)
            picture.palette.push_back(colour.rgb);
    }
    // Black and 15 others fit. The limit keeps each index within the 4 bits that IconFile gives a
    // pixel.
    if (picture.palette.size() > 16)
        Fail("more than 16 colours (black counts as one)");

    for (int y = 0; y < height; ++y) {
        const std::string& row = lines[1 + colours + y];
        if (row.size() != std::size_t(width * chars))
            Fail("pixel row " + std::to_string(y) + " is not " + std::to_string(width) + " wide");
        for (int x = 0; x < width; ++x) {
            auto key = keys.find(row.substr(x * chars, chars));
            if (key == keys.end())
                Fail("pixel of no colour in row " + std::to_string(y));
            std::uint8_t i = 0;
            // Ends without a bounds check because each opaque colour was put in the palette above.
            // A transparent pixel stops at once, at 0.
            while (!key->second.transparent && !(picture.palette[i] == key->second.rgb))
                ++i;
            picture.index.push_back(i);
            picture.transparent.push_back(key->second.transparent);
        }
    }
    return picture;
}

// Low byte first, as icon files need on any build machine: 0x1234 is written as 0x34, 0x12. Put32
// writes the low half first in the same way.
void Put16(std::string& out, unsigned v) { out += char(v & 0xFF); out += char(v >> 8 & 0xFF); }
void Put32(std::string& out, std::uint32_t v) { Put16(out, v & 0xFFFF); Put16(out, v >> 16); }

// An .ico of one image: a 4-bit colour bitmap and its 1-bit mask, bottom up.
std::string IconFile(const TPicture& p)
{
    // Bitmap rows are padded to whole groups of 4 bytes. At a width of 17, the colours take (68 +
    // 31) / 32 * 4 = 12 bytes a row and the mask (17 + 31) / 32 * 4 = 4.
    const int colourRow = (p.width * 4 + 31) / 32 * 4;
    const int maskRow = (p.width + 31) / 32 * 4;
    std::string colour(colourRow * p.height, '\0');
    std::string mask(maskRow * p.height, '\0');
    for (int y = 0; y < p.height; ++y) {
        int row = p.height - 1 - y;
        for (int x = 0; x < p.width; ++x) {
            std::size_t pixel = std::size_t(y) * p.width + x;
            // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A.
            colour[row * colourRow + x / 2] |= char(p.index[pixel] << (x % 2 ? 0 : 4));
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. A set bit over
            // black lets the background show through.
            if (p.transparent[pixel])
                mask[row * maskRow + x / 8] |= char(0x80 >> (x % 8));
        }
    }
    std::string image;
    Put32(image, 40);                     // BITMAPINFOHEADER
    Put32(image, p.width);
    Put32(image, p.height * 2);           // colour bitmap and mask
    Put16(image, 1);                      // planes
    Put16(image, 4);                      // bits per pixel
    Put32(image, 0);                      // BI_RGB
    Put32(image, std::uint32_t(colour.size() + mask.size()));
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 16);                     // colours used
    Put32(image, 0);
    // The table has 16 entries whatever the picture uses, to agree with the header's count; the
    // unused ones are black. Each is stored as blue, green, red and a zero.
    for (int i = 0; i < 16; ++i) {
        TRgb c = i < int(p.palette.size()) ? p.palette[i] : TRgb{0, 0, 0};
        image += char(c.b); image += char(c.g); image += char(c.r); image += '\0';
    }
    image += colour;
    image += mask;

    std::string file;
    Put16(file, 0);                       // ICONDIR
    Put16(file, 1);                       // an icon
    Put16(file, 1);                       // one image
    // One byte cannot hold 256, so the format writes it as 0; this is why ParseXpm refuses larger
    // pictures.
    file += char(p.width == 256 ? 0 : p.width);
    file += char(p.height == 256 ? 0 : p.height);
    file += char(16);                     // colours
    file += '\0';
    Put16(file, 1);                       // planes
    Put16(file, 4);                       // bits per pixel
    // Header, palette, colours and mask together: 40 + 64 + 512 + 128 = 744 bytes for a 32 by 32
    // icon.
    Put32(file, std::uint32_t(image.size()));
    Put32(file, 6 + 16);                  // the image follows the one entry
    return file + image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        Fail("usage: xpm2ico PICTURE.xpm ICON.ico");
    // The icon is complete before the output is opened, so a bad picture leaves an existing icon
    // file as it was.
    std::string icon = IconFile(ParseXpm(StringLiterals(ReadFile(argv[1]))));
    // Binary mode matters on Windows, where text mode would write an extra byte before each 0x0A.
    std::FILE* out = std::fopen(argv[2], "wb");
    // The close is checked too, since buffered bytes may reach the disk only then.
    if (!out || std::fwrite(icon.data(), 1, icon.size(), out) != icon.size() || std::fclose(out) != 0)
        Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
