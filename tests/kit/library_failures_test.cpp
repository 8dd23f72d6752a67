// The C++ library's failures as a Windows program of ours meets them: this
// test program links Padwright.exe's trimmed runtime (runtime/), as every
// Windows test program does, which throws each of them as a plain
// std::exception with the library's text. A catch of the library's own
// class, which works on Linux, never fires there (kit/errors.h).
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Kept from the optimiser, which would otherwise see the failures coming.
std::string Given(const char* text) { return text; }

struct TFailureCase {
    const char* Text;  // what std::stoi is given
    const char* What;  // what() of its failure
};

TEST(LibraryFailures, StoiOfNoNumberIsNoInvalidArgumentButAnExceptionWithItsName)
{
    const TFailureCase cases[] = {
        {"x", "stoi"},            // std::invalid_argument where the library throws it
        {"99999999999", "stoi"},  // std::out_of_range
    };
    for (const TFailureCase& c : cases) {
        std::string caughtAs = "nothing";
        std::string what;
        try {
            (void)std::stoi(Given(c.Text));
        } catch (const std::invalid_argument& failure) {
            caughtAs = "std::invalid_argument";
            what = failure.what();
        } catch (const std::out_of_range& failure) {
            caughtAs = "std::out_of_range";
            what = failure.what();
        } catch (const std::exception& failure) {
            caughtAs = "std::exception";
            what = failure.what();
        }
        EXPECT_EQ(caughtAs, "std::exception") << "std::stoi(\"" << c.Text << "\")";
        EXPECT_EQ(what, c.What) << "std::stoi(\"" << c.Text << "\")";
    }
}

}  // namespace
