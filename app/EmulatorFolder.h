// The emulator's folder, for a start without one.
#pragma once

// Started without a folder in one that holds no ultra.exe (from a menu, from
// Downloads), asks for the emulator's folder in the desktop's chooser and
// enters the folder chosen, as an argument naming it would be: raises
// EFolderError for one that cannot be entered. Cancel stays where it was.
void FindEmulatorFolder();
