// The command line: [FOLDER | FILE], --help (or the system's own help
// switch, "/?" on Windows), --version, --show, --set NAME=KEY ...; "--" ends
// the options, and anything else is a path.
#pragma once

#include <optional>

// Takes the command line before the dialog is created: enters the folder it
// names, or prints the help or the version, or shows or sets the keys.
// Returns the exit code when the program is to end without the dialog: 0
// after the help, the version or the keys; 1 after a failed --show or --set;
// 2 after a bad argument. The application object shows a bad argument of
// the dialog's start (its line on standard error, then the error box);
// --show and --set write their failures on standard error alone.
std::optional<int> TakeCommandLine();
