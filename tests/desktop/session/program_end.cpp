#include "session/program_end.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

const char ErrorFileName[] = "standard-error";

// `name`'s value for the program: what the launch sets, else ours.
std::string Inherited(const TLaunch& launch, const std::string& name)
{
    auto set = launch.Environment.find(name);
    if (set != launch.Environment.end())
        return set->second;
    const char* ours = std::getenv(name.c_str());
    return ours ? ours : "";
}

// A file that cannot be opened gives an empty string, so a program that never wrote one counts as
// having no errors.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of standard error that tell of a failure: Wine's of an
// exception that nothing handled ("wine: Unhandled page fault ..."), a
// sanitizer's where it could not write its file, and the loader's of a
// library that the test preloads and that it went on without.
std::string FailureLines(const std::string& errors)
{
    std::string found;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"wine: Unhandled", "Sanitizer", "runtime error:",
                                 "from LD_PRELOAD cannot be preloaded"})
            if (line.find(mark) != std::string::npos) {
                found += line + "\n";
                break;
            }
    return found;
}

}  // namespace

TProgramReports::TProgramReports()
{
    char tmpl[] = "/tmp/padwright-reports-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    folder_ = tmpl;
    // For a program started as another user too (as /tmp is): a sanitizer
    // that cannot write its report only says so, and the report is lost.
    std::filesystem::permissions(folder_, std::filesystem::perms(01733));
}

TProgramReports::~TProgramReports()
{
    // With an error code remove_all does not throw for a file it cannot remove, which in a
    // destructor would end the test run.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TProgramReports::Direct(TLaunch& launch) const
{
    // Each sanitizer writes to log_path.PID, and only when it reports.
    const std::string path = "log_path=" + (folder_ / "sanitizer").string();
    for (const char* options : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        // An entry in launch.Environment replaces ours, so our options are copied into it first.
        // With detect_leaks=1 set, the result is detect_leaks=1:log_path=..., and with nothing set
        // just the path.
        std::string value = Inherited(launch, options);
        if (!value.empty())
            value += ":";
        launch.Environment[options] = value.append(path);
    }
    launch.ErrorFile = folder_ / ErrorFileName;
}

std::string TProgramReports::Failures() const
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        std::string text = Contents(entry.path());
        // Standard error also holds harmless chatter, so just its failure lines count; any other
        // file here counts whole.
        if (name == ErrorFileName)
            text = FailureLines(text);
        if (!text.empty())
            all.append("--- ").append(name).append(":\n").append(text);
    }
    return all;
}

void TProgramReports::PassOnErrors() const
{
    std::string errors = Contents(folder_ / ErrorFileName);
    if (!errors.empty())
        std::cerr << errors << std::flush;
}

void ExpectEnded(TChildProcess& program, const TProgramReports& reports, int expected,
                 const std::string& closing, TSeconds patience)
{
    // The wait comes before the reports are read, as a running program could still add to them.
    std::optional<int> exitCode = program.WaitForExit(patience);
    if (!exitCode) {
        ADD_FAILURE() << "the program still ran " << patience.count() << " s after " << closing
                      << ": killed";
        // Also reaps the program, so it writes nothing more once the reports are read below.
        program.KillGroup();
    } else {
        // A code of 139, for instance, is 128 + 11, a segmentation fault.
        EXPECT_EQ(*exitCode, expected)
            << "the program's exit code after " << closing
            << (*exitCode > 128 ? " (128 + the signal that ended it)" : "");
    }
    reports.PassOnErrors();
    std::string failures = reports.Failures();
    EXPECT_TRUE(failures.empty()) << "the program reported a failure, until " << closing << ":\n"
                                  << failures;
}
