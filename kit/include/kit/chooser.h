// The desktop's own folder chooser.
#pragma once

#include <optional>
#include <string>

// Asks the user for a folder in the desktop's own chooser, captioned `title`
// (Windows-1252, as every text of the layer) and opened in the working
// directory. Returns the folder chosen, as ParamStr gives a path (so that
// EnterFolderOf takes it as it takes an argument), or nothing when the user
// cancels or no chooser can be shown.
std::optional<std::string> ChooseFolder(const std::string& title);
