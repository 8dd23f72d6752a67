// Other processes that hold a file, for where the kernel cannot say so by
// refusing a lease.
#pragma once

// Whether a process other than ours has the file open as `fd` open or
// mapped; the emulator maps its own program file while it runs. Only the
// processes whose /proc entries we may read are seen: our user's, or
// everyone's for root. Waits on no file system but the file's own: what
// other processes hold elsewhere may be on a mount that no longer answers.
bool IsHeldElsewhere(int fd);
