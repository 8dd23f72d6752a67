// The working directory, against which every relative file name is taken.
#pragma once

#include <optional>
#include <string>

// Makes the folder that `path` names the working directory, or the folder
// of the file it names. `path` is as ParamStr gives it. Returns the name of
// that file without its folder, as ParamStr would give it, and nothing for
// a folder. Raises EFolderError, naming `path` as given, when it names
// nothing, or a folder that cannot be entered.
std::optional<std::string> EnterFolderOf(const std::string& path);

// Whether the working directory holds a file named `name`, as TFileStream
// finds it (on Linux in any case).
bool HasFile(const std::string& name);
