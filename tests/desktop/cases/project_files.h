// The project's files that the tests start or read, wherever its clone is.
// The build names them relative to the project's folder (PADWRIGHT_* in
// tests/desktop/CMakeLists.txt), so that the tests' program holds the same
// bytes in every clone: the guest keeps a pass for the bytes it read.
#pragma once

#include <string>

// `relative` below the project's folder, found from this program's own
// place in its build; "" stays "".
std::string InProject(const char* relative);

// A copy of the file at `relative` (as InProject names it) in a folder of
// this process's own, under its own name: a path short and plain, whatever
// the clone's. A Windows program makes its title from 255 characters of its
// path at most. "" stays "", and so does the path of a file that is not
// there, for the caller to name.
std::string CopyFromProject(const char* relative);

// LD_PRELOAD's value for the library at `relative`: such a copy, as the
// loader splits its value at spaces and colons, which the clone's path may
// hold, and goes on without a library it cannot find. A "$PLATFORM" in it
// stays, for each process's loader to make its own: each platform's library
// is copied.
std::string PreloadFromProject(const char* relative);
