// The C++ library's own failures as Padwright.exe throws them (runtime/,
// linked here as there, with padwright_link_as_program): each is caught as
// a std::exception with the library's text, the numbers of a range error
// filled in, and memory's failures stay std::bad_alloc. Each of the fifteen
// functions of the library's functexcept.o is reached, through the uses of
// the library that reach it where there is one (std::stoi, std::map::at,
// std::string::substr, ...), else called as the library's headers call it;
// so the probe links only while runtime/ defines every one of them, and its
// link map shows whether the library's member came back (check-link-map).
// Prints a line for each case, and "FAIL" and ends 1 where one differs.
//
// Built twice: LibraryThrowsProbe with runtime/, and
// LibraryThrowsProbeUntrimmed with the library's own throws, which checks
// that the texts below are the library's words. The two differ in the
// class that is thrown alone: the library's own (std::out_of_range,
// std::bad_cast, ...) there, and here a plain std::exception, which no
// catch of those classes catches, for every failure but memory's.
#include <windows.h>

#include <bits/functexcept.h>

#include <bitset>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// 1 in LibraryThrowsProbeUntrimmed, 0 in LibraryThrowsProbe (CMake's).
constexpr bool Untrimmed = PADWRIGHT_RUNTIME_UNTRIMMED != 0;

// The class that runtime/ throws for a failure with a text, as typeid
// names it.
constexpr const char* Plain = "N17padwright_runtime13TLibraryErrorE";

struct TCase {
    const char* Name;
    void (*Fail)();
    const char* Text;      // what() of the failure
    const char* Library;   // the class that the library throws, as typeid names it
    bool MemoryFailure;    // caught as std::bad_alloc
    bool Kept;             // runtime/ throws the library's class too; else Plain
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
volatile std::size_t Big = 4000000000U;  // over 2^31: %zu is unsigned, on both builds

std::string Given(const char* text) { return text; }

}  // namespace

int main()
{
    // Each case: its name and failure; what() of the failure, the class
    // that the library throws, caught as std::bad_alloc, thrown as that
    // class by runtime/ too.
    const TCase cases[] = {
        // Padwright.exe's own code, and the library's std::string under it.
        {"substr", [] { (void)Given("abc").substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)",
         "St12out_of_range", false, false},
        {"replace", [] { Given("abcd").replace(7, 1, "x"); },
         "basic_string::replace: __pos (which is 7) > this->size() (which is 4)",
         "St12out_of_range", false, false},
        {"string from null", [] { std::string text(None); },
         "basic_string: construction from null is not valid", "St11logic_error", false, false},
        {"string too long", [] { Given("a").reserve(Half); },
         "basic_string::_M_create", "St12length_error", false, false},
        {"vector too long", [] { std::vector<int>().reserve(Half); },
         "vector::reserve", "St12length_error", false, false},
        {"allocation too large", [] { (void)std::allocator<char>().allocate(Half + 1); },
         "std::bad_alloc", "St9bad_alloc", true, true},
        {"array too long", [] { (void)std::allocator<int>().allocate(Half); },
         "std::bad_array_new_length", "St20bad_array_new_length", true, true},
        // What the program does not use today, and a change of it may.
        {"stoi of no number", [] { (void)std::stoi(Given("x")); },
         "stoi", "St16invalid_argument", false, false},
        {"stoi out of range", [] { (void)std::stoi(Given("99999999999")); },
         "stoi", "St12out_of_range", false, false},
        {"map::at of a missing key", [] { (void)std::map<int, int>().at(1); },
         "map::at", "St12out_of_range", false, false},
        {"vector::at", [] { (void)std::vector<int>(2).at(3); },
         "vector::_M_range_check: __n (which is 3) >= this->size() (which is 2)",
         "St12out_of_range", false, false},
        {"string::at", [] { (void)Given("abc").at(7); },
         "basic_string::at: __n (which is 7) >= this->size() (which is 3)",
         "St12out_of_range", false, false},
        {"bitset::to_ulong", [] { (void)std::bitset<64>(std::string(64, '1')).to_ulong(); },
         "_Base_bitset::_M_do_to_ulong", "St14overflow_error", false, false},
        {"bitset from a text not of bits", [] { std::bitset<4> bits(Given("12")); },
         "bitset::_M_copy_from_ptr", "St16invalid_argument", false, false},
        // Not of functexcept.o (functional.o's, whose class keeps no
        // string): an empty std::function links and throws as before.
        {"empty std::function", [] { std::function<void()>()(); },
         "bad_function_call", "St17bad_function_call", false, true},
        // The rest, which no use of the library that the program could make
        // cheaply reaches, called as the library's headers call them.
        {"range error's %s, %zu and %%",
         [] { std::__throw_out_of_range_fmt("%s: %zu of %zu%%", "fmt", Big, std::size_t{0}); },
         "fmt: 4000000000 of 0%", "St12out_of_range", false, false},
        {"out_of_range", [] { std::__throw_out_of_range("out of range"); },
         "out of range", "St12out_of_range", false, false},
        {"logic_error", [] { std::__throw_logic_error("logic"); },
         "logic", "St11logic_error", false, false},
        {"domain_error", [] { std::__throw_domain_error("domain"); },
         "domain", "St12domain_error", false, false},
        {"invalid_argument", [] { std::__throw_invalid_argument("argument"); },
         "argument", "St16invalid_argument", false, false},
        {"length_error", [] { std::__throw_length_error("length"); },
         "length", "St12length_error", false, false},
        {"runtime_error", [] { std::__throw_runtime_error("runtime"); },
         "runtime", "St13runtime_error", false, false},
        {"range_error", [] { std::__throw_range_error("range"); },
         "range", "St11range_error", false, false},
        {"overflow_error", [] { std::__throw_overflow_error("overflow"); },
         "overflow", "St14overflow_error", false, false},
        {"underflow_error", [] { std::__throw_underflow_error("underflow"); },
         "underflow", "St15underflow_error", false, false},
        {"bad_alloc", [] { std::__throw_bad_alloc(); },
         "std::bad_alloc", "St9bad_alloc", true, true},
        {"bad_array_new_length", [] { std::__throw_bad_array_new_length(); },
         "std::bad_array_new_length", "St20bad_array_new_length", true, true},
        {"bad_cast", [] { std::__throw_bad_cast(); },
         "std::bad_cast", "St8bad_cast", false, false},
        {"bad_typeid", [] { std::__throw_bad_typeid(); },
         "std::bad_typeid", "St10bad_typeid", false, false},
        {"bad_exception", [] { std::__throw_bad_exception(); },
         "std::bad_exception", "St13bad_exception", false, false},
    };
    int differing = 0;
    for (const TCase& c : cases) {
        std::string seen;
        std::string type = "(none)";
        bool memory = false;
        try {
            c.Fail();
            seen = "(no failure)";
        } catch (const std::bad_alloc& failure) {
            seen = failure.what();
            type = typeid(failure).name();
            memory = true;
        } catch (const std::exception& failure) {
            seen = failure.what();
            type = typeid(failure).name();
        }
        const char* expectedType = Untrimmed || c.Kept ? c.Library : Plain;
        const bool same = seen == c.Text && memory == c.MemoryFailure && type == expectedType;
        std::string line = same ? "ok   " : "FAIL ";
        line += c.Name;
        line += ": \"";
        line += seen;
        line += "\" ";
        line += type;
        if (memory)
            line += " (bad_alloc)";
        if (!same) {
            line += ", expected \"";
            line += c.Text;
            line += "\" ";
            line += expectedType;
            if (c.MemoryFailure)
                line += " (bad_alloc)";
            ++differing;
        }
        Print(line);
    }
    Print(differing ? "FAIL" : "ok   every failure as the library words it");
    return differing ? 1 : 0;
}
