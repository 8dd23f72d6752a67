// How a program that a test started ended. It must end with the exit code
// the test expects, and without a report of its own failure:
// - the sanitizers' (build tree linux-asan), in files of the test's own;
// - Wine's of a Windows program's crash, on its standard error, which the
//   test keeps in a file too.
// A run that had to be killed says so.
#pragma once

#include "session/child_process.h"

#include <filesystem>
#include <string>

class TProgramReports {
public:
    TProgramReports();  // a folder for the reports, which every user may write
    ~TProgramReports();
    TProgramReports(const TProgramReports&) = delete;
    TProgramReports& operator=(const TProgramReports&) = delete;

    // Sends the program's AddressSanitizer, LeakSanitizer and
    // UndefinedBehaviorSanitizer reports to the folder, on top of the
    // options that it is started with (its own or ours), and its standard
    // error to a file there. Programs without the sanitizers ignore them.
    void Direct(TLaunch& launch) const;
    // Every report of a failure written so far; empty when there is none.
    std::string Failures() const;
    // What the program wrote to standard error, passed on to ours.
    void PassOnErrors() const;

private:
    std::filesystem::path folder_;
};

// The end of `program`, which `closing` ended ("its dialog's close"): the
// exit code `expected` (a Windows program's own, as Wine reports it) and no
// report of a failure. Fails the test, naming both, otherwise; waits up to
// `patience` for the end, and kills the program, saying so, when it has not
// come.
void ExpectEnded(TChildProcess& program, const TProgramReports& reports, int expected,
                 const std::string& closing, TSeconds patience);
