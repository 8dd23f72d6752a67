// Other processes that hold a file, for where the kernel cannot say so by
// refusing a lease.
#pragma once

// Whether a process other than ours has the file open as `fd` open or
// mapped; the emulator maps its own program file while it runs. Waits on no
// file system but the file's own: what other processes hold elsewhere may
// be on a mount that no longer answers.
//
// The search sees only what /proc shows us, and where it sees nothing it
// answers "not held", as if nobody held the file:
// - other users' processes, unless we are root (a /proc mounted with
//   hidepid does not even list them);
// - our own user's processes that are not dumpable (a set-user-ID or
//   set-group-ID program, or one that said so to prctl): their entries are
//   root's;
// - processes outside our PID namespace: a patcher in a container or a
//   sandbox does not see the emulator outside;
// - any process, when fstat of `fd` or the listing of /proc fails.
// Refusing there instead would refuse every patch: some process is always
// out of sight. Other patchers need no search: they take the lock first.
bool IsHeldElsewhere(int fd);
