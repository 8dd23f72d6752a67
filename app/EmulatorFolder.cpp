/*
 * Opens the folder chooser only when the target file is absent here, and returns the choice
 * without entering that folder itself.
 */
#include "EmulatorFolder.h"

#include "kit/chooser.h"
#include "kit/folders.h"

#include "patch/PatchSites.h"

#include <optional>
#include <string>

namespace {

const char SChooseEmulatorFolder[] = "Choose the UltraHLE folder, which holds ultra.exe";

}  // namespace

std::optional<std::string> AskForEmulatorFolder()
{
    if (HasFile(TargetFileName))
        return std::nullopt;
    return ChooseFolder(SChooseEmulatorFolder);
}
