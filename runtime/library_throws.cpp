// The C++ library's throws, all fifteen that its member functexcept.o
// defines, in place of that member. Its functions construct the library's
// own std::logic_error and std::runtime_error families, and the one file
// that holds them brings every such class along, each keeping its text in
// the library's older string type: 55 KiB of the 32-bit program. Defined
// here, every one of them, so that the linker never takes the member: one
// defined here and not there would bring it in for that one, and then each
// of the others twice ("multiple definition of std::__throw_bad_alloc()").
// tests/runtime checks that each of the member's functions is here (the
// probe calls all of them and links as the program does) and that neither
// the program nor the probe links the member.
//
// What they throw (a catch of the library's own class never fires):
// - std::bad_alloc and std::bad_array_new_length, for memory's failures,
//   as the library does: its own classes, which keep no string, caught as
//   std::bad_alloc;
// - a plain std::exception for every other: the ten that take a text
//   (std::__throw_out_of_range("map::at"), std::stoi's
//   std::__throw_invalid_argument("stoi"), ...) with that text, the numbers
//   of a range error filled in as the library does, and std::bad_cast's,
//   std::bad_typeid's and std::bad_exception's with what the library's
//   class says ("std::bad_cast", ...). `catch (const std::exception&)`
//   catches them with the library's what(); `catch (const std::out_of_range&)`,
//   or of any class of <stdexcept>, std::bad_cast, std::bad_typeid or
//   std::bad_exception, never does. The program catches std::exception.
// The library's classes would cost their members (bad_cast.o, ...) in
// every program: these throws stay in a program whether it calls them or
// not (the Windows link's --gc-sections drops none of them).
#include <bits/functexcept.h>

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>

namespace padwright_runtime {

// A failure with the library's text, held in the object itself: copying it
// cannot fail. A text of more than 255 bytes is cut there; the library's
// are its functions' names and a few words.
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

namespace {

// `format` with its "%zu", "%s" and "%%" filled in, as the library writes
// its range errors ("basic_string::substr: __pos (which is 5) > ...");
// any other '%' stays as it is, as there.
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
}  // namespace padwright_runtime

namespace std {

// The library's memory failures: its own classes, which keep no string.
void __throw_bad_alloc() { throw bad_alloc(); }

void __throw_bad_array_new_length() { throw bad_array_new_length(); }

// The nine others with a text: one function under their nine names, which
// throws the text as a plain std::exception. The eight after the first are
// aliases of it (its mangled name; the compiler refuses one that names
// nothing here), with no code of their own...
void __throw_logic_error(const char* text) { throw padwright_runtime::TLibraryError(text); }

void __throw_domain_error(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_invalid_argument(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_length_error(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_out_of_range(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_runtime_error(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_range_error(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_overflow_error(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));
void __throw_underflow_error(const char*) __attribute__((alias("_ZSt19__throw_logic_errorPKc")));

// ... the range errors, their numbers filled in...
void __throw_out_of_range_fmt(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    padwright_runtime::Fill(text, sizeof text, format, args);
    va_end(args);
    __throw_logic_error(text);
}

// ... and, with what the library's own classes' what() says, the three that
// would throw std::bad_cast, std::bad_typeid and std::bad_exception.
void __throw_bad_cast() { __throw_logic_error("std::bad_cast"); }

void __throw_bad_typeid() { __throw_logic_error("std::bad_typeid"); }

void __throw_bad_exception() { __throw_logic_error("std::bad_exception"); }

}  // namespace std
