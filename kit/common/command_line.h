// What each backend reads from its system for kit/params.h: the program's
// name, then its arguments.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ReadCommandLine();
