// Other processes that hold a file, for where the kernel cannot say so by
// refusing a lease.
#pragma once

#include <sys/stat.h>

// Whether a process other than ours has the file `file` (as fstat gave it)
// open or mapped; the emulator maps its own program file while it runs.
// Only the processes whose /proc entries we may read are seen: our user's,
// or everyone's for root.
bool IsHeldElsewhere(const struct stat& file);
