// The project's files that the tests start or read, wherever its clone is.
// The build names them relative to the project's folder (PADWRIGHT_* in
// tests/desktop/CMakeLists.txt), so that the tests' program holds the same
// bytes in every clone: the guest keeps a pass for the bytes it read.
#pragma once

#include <string>

// `relative` below the project's folder, found from this program's own
// place in its build; "" stays "".
std::string InProject(const char* relative);

// LD_PRELOAD's value for the library at `relative` (as InProject names it):
// a copy in a folder of the tests' own, as the loader splits its value at
// spaces and colons, which the clone's path may hold, and goes on without a
// library it cannot find. A "$PLATFORM" in it stays, for each process's
// loader to make its own: each platform's library is copied.
std::string PreloadFromProject(const char* relative);
