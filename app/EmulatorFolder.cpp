#include "EmulatorFolder.h"

#include "kit/chooser.h"
#include "kit/folders.h"

#include "patch/PatchSites.h"

#include <optional>
#include <string>

namespace {

const char SChooseEmulatorFolder[] = "Choose the UltraHLE folder, which holds ultra.exe";

}  // namespace

void FindEmulatorFolder()
{
    if (HasFile(TargetFileName))
        return;
    if (std::optional<std::string> folder = ChooseFolder(SChooseEmulatorFolder))
        EnterFolderOf(*folder);
}
