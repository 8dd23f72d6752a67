// The command line: [FOLDER | FILE], --help (or the system's own help
// switch, "/?" on Windows), --version; "--" ends the options, and anything
// else is a path.
#pragma once

#include <optional>

// Takes the command line before the dialog is created: enters the folder it
// names, or prints the help or the version. Returns the exit code when the
// program is to end without the dialog: 0 after the help or the version,
// 2 after a bad argument, which the application object has shown (its line
// on standard error, then the error box).
std::optional<int> TakeCommandLine();
