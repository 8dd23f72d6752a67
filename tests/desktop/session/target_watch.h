// Counts the writes to "ultra.exe" (or a file of another name) in a folder:
// each time a program that opened it for writing closes it. Patches are
// waited for this way rather than by reading the file while a program may
// be patching it.
#pragma once

#include "session/poll.h"

#include "support/fixed_facts.h"


#include <filesystem>
#include <string>

class TTargetWatch {
public:
    explicit TTargetWatch(const std::filesystem::path& folder, std::string name = TargetName);
    ~TTargetWatch();
    TTargetWatch(const TTargetWatch&) = delete;
    TTargetWatch& operator=(const TTargetWatch&) = delete;

    // Closes after writing, since the watch began.
    int Writes();
    bool WaitForWrites(int count, TSeconds timeout);

private:
    int fd_;
    std::string name_;
    int writes_ = 0;
};
