// Makes the target's file calls fail on purpose, beneath the program's file
// stream: on Linux the system calls themselves (wrapped at link time), on
// Windows the kernel32 functions (in the program's import table). A failing
// call does nothing; a failing close closes all the same, as on Linux and
// on a network share. While faults are on, the target is the file of the
// first positioned read; every other file's calls pass.
#pragma once

#include <cstdint>

struct TFaults {
    bool Read = false;     // its read fails
    int Write = 0;         // its n-th write fails (1 to 11: the sites in order)
    int Flush = 0;         // its n-th flush fails
    bool Close = false;    // its first close fails
    bool Persist = false;  // after the first failure, every write and flush fails
};

// Faults on for as long as the object lives.
class TFaultInjection {
public:
    explicit TFaultInjection(const TFaults& faults);
    ~TFaultInjection();
    TFaultInjection(const TFaultInjection&) = delete;
    TFaultInjection& operator=(const TFaultInjection&) = delete;
};

// For the platform's interception: whether this call on `file` fails.
enum class TFileCall { Read, Write, Flush, Close };
bool FailsNow(TFileCall call, std::intptr_t file);

// Starts the platform's interception, where it must be started.
void InterceptFileCalls();
