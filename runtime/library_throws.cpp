// The C++ library's throws for its own strings and containers, which only
// a bug or exhausted memory reaches. The library's own throw
// std::length_error and its kin, and the one file that holds them brings
// every such class along, each keeping its text in the library's older
// string type: 55 KiB of the 32-bit program. These throw the same texts as
// plain std::exceptions, which the program catches and shows alike.
#include <bits/functexcept.h>

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>

namespace {

// A failure with the library's text, held in the object itself: copying it
// cannot fail.
class TLibraryError : public std::exception {
public:
    explicit TLibraryError(const char* text)
    {
        std::size_t at = 0;
        for (; text[at] && at + 1 < sizeof text_; ++at)
            text_[at] = text[at];
        text_[at] = '\0';
    }
    const char* what() const noexcept override { return text_; }

private:
    char text_[256] = {};
};

// `format` with its "%zu", "%s" and "%%" filled in, as the library writes
// its range errors ("basic_string::substr: __pos (which is 5) > ...").
void Fill(char* out, std::size_t room, const char* format, va_list args)
{
    std::size_t at = 0;
    auto put = [&](char c) {
        if (at + 1 < room)
            out[at++] = c;
    };
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
            char digits[24];
            int count = 0;
            for (std::size_t value = va_arg(args, std::size_t); count == 0 || value; value /= 10)
                digits[count++] = static_cast<char>('0' + value % 10);
            while (count)
                put(digits[--count]);
            p += 2;
        } else if (p[0] == '%' && p[1] == 's') {
            for (const char* s = va_arg(args, const char*); *s; ++s)
                put(*s);
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            put('%');
            ++p;
        } else {
            put(*p);
        }
    }
    out[at] = '\0';
}

}  // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }

void __throw_bad_array_new_length() { throw bad_array_new_length(); }

void __throw_length_error(const char* text) { throw TLibraryError(text); }

void __throw_logic_error(const char* text) { throw TLibraryError(text); }

void __throw_out_of_range_fmt(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    Fill(text, sizeof text, format, args);
    va_end(args);
    throw TLibraryError(text);
}

}  // namespace std
