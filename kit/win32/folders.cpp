// The working directory on Windows, by wide names.
#include "kit/folders.h"

#include "kit/errors.h"
#include "wide.h"

#include <windows.h>

namespace {

struct TFolderAndName {
    TWideText Folder;
    std::string Name;
};

// The folder that holds the file `path` names, as its full path without the
// name ("Z:\" for "Z:\ultra.exe"), and the name as the full path spells it
// (without the trailing dots and spaces that Windows drops).
TFolderAndName FolderOf(const TWideText& path)
{
    DWORD size = GetFullPathNameW(path.data(), 0, nullptr, nullptr);
    TWideText full(size + 1, L'\0');
    wchar_t* name = nullptr;
    DWORD length = GetFullPathNameW(path.data(), size + 1, full.data(), &name);
    if (length == 0 || length > size || !name)
        return {path, ""};  // no name in it: entering it fails as it should
    std::string named = Utf8FromWide(name);
    *name = L'\0';
    return {full, named};
}

}  // namespace

std::optional<std::string> EnterFolderOf(const std::string& path)
{
    TWideText wide = WideFromUtf8(path);
    DWORD attributes = GetFileAttributesW(wide.data());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw EFolderError(AnsiFromWide(wide.data()));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!SetCurrentDirectoryW(wide.data()))
            throw EFolderError(AnsiFromWide(wide.data()));
        return std::nullopt;
    }
    TFolderAndName file = FolderOf(wide);
    if (!SetCurrentDirectoryW(file.Folder.data()))
        throw EFolderError(AnsiFromWide(wide.data()));
    return file.Name;
}

bool HasFile(const std::string& name)
{
    DWORD attributes = GetFileAttributesW(WideFromUtf8(name).data());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
