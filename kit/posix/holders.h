// Other processes that hold a file, for where the kernel cannot say so by
// refusing a lease.
#pragma once

// Whether a process other than ours has the file open as `fd` open or
// mapped; the emulator maps its own program file while it runs. Waits on no
// file system but the file's own: what other processes hold elsewhere may
// be on a mount that no longer answers.
//
// The search sees only what /proc lets it read, and answers "not held" for
// what it cannot see:
// - other users' processes, unless we are root;
// - every process but our own where /proc is mounted with hidepid;
// - processes of another PID namespace (a container's), and of other
//   machines that share the file;
// - everything, where fstat of `fd` or opening /proc fails.
bool IsHeldElsewhere(int fd);
