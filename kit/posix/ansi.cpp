#include "ansi.h"

#include <iconv.h>

namespace {

const char Ansi[] = "WINDOWS-1252";
const char Utf8[] = "UTF-8";

// The whole text in the other character set, or nothing when a character
// has no counterpart there.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv's failure value
        return std::nullopt;
    std::string converted(text.size() * 3, '\0');  // a Windows-1252 byte takes 3 UTF-8 bytes at most
    // iconv takes its input as char** but does not write it.
    char* in = const_cast<char*>(text.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    char* out = converted.data();
    std::size_t inLeft = text.size(), outLeft = converted.size();
    bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!whole)
        return std::nullopt;
    converted.resize(converted.size() - outLeft);
    return converted;
}

// The length of the whole UTF-8 sequence that `text` starts with; 0 when
// it starts with none.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

}  // namespace

std::optional<std::string> AnsiFromUtf8(std::string_view utf8)
{
    return Convert(Ansi, Utf8, utf8);
}

std::string AnsiShownFromUtf8(std::string_view utf8)
{
    std::string ansi;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = Utf8SequenceLength(utf8.substr(at));
        std::optional<std::string> character =
            length ? Convert(Ansi, Utf8, utf8.substr(at, length)) : std::nullopt;
        ansi += character.value_or("?");
        at += length ? length : 1;
    }
    return ansi;
}

std::string Utf8FromAnsi(std::string_view ansi)
{
    std::string utf8;
    for (std::size_t i = 0; i < ansi.size(); ++i)
        utf8 += Convert(Utf8, Ansi, ansi.substr(i, 1)).value_or("?");
    return utf8;
}
