// The project's files that the tests start or read, wherever its clone is.
// The build names them relative to the project's folder (PADWRIGHT_* in
// tests/desktop/CMakeLists.txt), so that the tests' program holds the same
// bytes in every clone: the guest keeps a pass for the bytes it read.
#pragma once

#include <string>

// `relative` below the project's folder, found from this program's own
// place in its build; "" stays "".
std::string InProject(const char* relative);
