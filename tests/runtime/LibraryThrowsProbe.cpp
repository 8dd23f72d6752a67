// The C++ library's own failures as Padwright.exe throws them
// (app/win32/library_throws.cpp, linked here as there): each is caught as a
// std::exception with the library's text, the numbers of a range error
// filled in, and memory's failures stay std::bad_alloc. Prints a line for
// each case that differs and ends 1 then; a program that uses no more of the
// library than Padwright.exe, so that it links without the library's throws
// as the program does.
#include <windows.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

struct TCase {
    const char* Name;
    void (*Fail)();
    const char* Text;     // what() of the failure
    bool MemoryFailure;   // caught as std::bad_alloc
};

void Print(const std::string& line)
{
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// Kept from the optimiser, which would otherwise see the failures coming.
const char* volatile None = nullptr;
volatile std::size_t Half = static_cast<std::size_t>(-1) / 2;  // PTRDIFF_MAX

std::string Given(const char* text) { return text; }

}  // namespace

int main()
{
    const TCase cases[] = {
        {"substr", [] { (void)Given("abc").substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)", false},
        {"replace", [] { Given("abcd").replace(7, 1, "x"); },
         "basic_string::replace: __pos (which is 7) > this->size() (which is 4)", false},
        {"string from null", [] { std::string text(None); },
         "basic_string: construction from null is not valid", false},
        {"string too long", [] { Given("a").reserve(Half); }, "basic_string::_M_create", false},
        {"vector too long", [] { std::vector<int>().reserve(Half); }, "vector::reserve", false},
        {"allocation too large", [] { (void)std::allocator<char>().allocate(Half + 1); },
         "std::bad_alloc", true},
        {"array too long", [] { (void)std::allocator<int>().allocate(Half); },
         "std::bad_array_new_length", true},
    };
    int differing = 0;
    for (const TCase& c : cases) {
        std::string seen;
        bool memory = false;
        try {
            c.Fail();
            seen = "(no failure)";
        } catch (const std::bad_alloc& failure) {
            seen = failure.what();
            memory = true;
        } catch (const std::exception& failure) {
            seen = failure.what();
        }
        if (seen != c.Text || memory != c.MemoryFailure) {
            Print(std::string(c.Name) + ": \"" + seen + "\"" + (memory ? " (bad_alloc)" : "") +
                  ", expected \"" + c.Text + "\"");
            ++differing;
        }
    }
    Print(differing ? "FAIL" : "ok   every failure as the library words it");
    return differing ? 1 : 0;
}
