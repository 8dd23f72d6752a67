// A program started by the tests, in a process group of its own so that
// whatever it starts can be ended with it.
#pragma once

#include "session/poll.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct TLaunch {
    std::vector<std::string> Command;               // program and arguments
    std::map<std::string, std::string> Environment; // set on top of ours
    std::filesystem::path WorkingDirectory;         // empty: ours
    int ExtraFd = -1;  // kept open in the child under its own number
    bool ErrorsToOutput = false;  // standard error goes where standard output does
    std::uint64_t FileSizeLimit = 0;  // the program's RLIMIT_FSIZE in bytes; 0: ours
    bool IgnoresFileSizeSignal = false;  // starts with SIGXFSZ ignored
    std::vector<std::string> Unset{};  // variables taken out of ours
    // Standard error goes to the end of this file (unless ErrorsToOutput);
    // empty: it shares ours.
    std::filesystem::path ErrorFile{};
};

class TChildProcess {
public:
    // With `captureOutput`, the child's standard output goes to a pipe that
    // ReadOutput() drains; otherwise it shares ours.
    explicit TChildProcess(const TLaunch& launch, bool captureOutput = false);
    ~TChildProcess();  // ends the whole group if the program still runs
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // The exit code, or 128 + signal; nothing if it still ran at the end.
    std::optional<int> WaitForExit(TSeconds timeout);
    void KillGroup();
    // Asks the group to end (SIGTERM), and kills it if it has not within `grace`.
    void Stop(TSeconds grace);
    // Everything it wrote to standard output until it ended.
    std::string ReadOutput();

private:
    void Reap(int status);

    pid_t pid_ = -1;
    int output_ = -1;
    std::optional<int> exit_;
};

// Runs a program to its end and returns its exit code and output; fails
// the test (and ends the program) if it takes longer than `timeout`.
struct TRunResult {
    int ExitCode;
    std::string Output;
};
TRunResult RunToEnd(const TLaunch& launch, TSeconds timeout);
