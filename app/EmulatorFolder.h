// The emulator's folder, for a start without one.
#pragma once

#include <optional>
#include <string>

// Started without a folder in one that holds no ultra.exe (from a menu, from
// Downloads), asks for the emulator's folder in the desktop's chooser: the
// folder chosen, to be entered as an argument naming it would be. Nothing
// where ultra.exe is here, or on Cancel: the program stays where it is.
std::optional<std::string> AskForEmulatorFolder();
