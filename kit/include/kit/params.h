// The arguments the program was started with, read from the system as they
// were given: the command line's bytes on Linux; on Windows the wide command
// line, in UTF-8, so that a name the ANSI code page cannot spell survives
// (split as Windows programs split it, but a quoted path may end in "").
#pragma once

#include <string>

// How many arguments follow the program's own name.
int ParamCount();

// Argument `index`, from 1 to ParamCount().
std::string ParamStr(int index);

// Whether `word` is how the system's own programs are asked for their help:
// "/?" on Windows; nothing on Linux, where "/?" is a path.
bool IsSystemHelpSwitch(const std::string& word);
