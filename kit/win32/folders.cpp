// The working directory on Windows, by wide names.
#include "kit/folders.h"

#include "kit/errors.h"
#include "wide.h"

#include <windows.h>

namespace {

// The folder that holds the file `path` names: its full path without the
// name ("Z:\" for "Z:\ultra.exe").
TWideText FolderOf(const TWideText& path)
{
    DWORD size = GetFullPathNameW(path.data(), 0, nullptr, nullptr);
    TWideText full(size + 1, L'\0');
    wchar_t* name = nullptr;
    DWORD length = GetFullPathNameW(path.data(), size + 1, full.data(), &name);
    if (length == 0 || length > size || !name)
        return path;  // no name in it: entering it fails as it should
    *name = L'\0';
    return full;
}

}  // namespace

void EnterFolderOf(const std::string& path)
{
    TWideText wide = WideFromUtf8(path);
    DWORD attributes = GetFileAttributesW(wide.data());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        !SetCurrentDirectoryW(
            ((attributes & FILE_ATTRIBUTE_DIRECTORY) ? wide : FolderOf(wide)).data()))
        throw EFolderError(AnsiFromWide(wide.data()));
}

bool HasFile(const std::string& name)
{
    DWORD attributes = GetFileAttributesW(WideFromUtf8(name).data());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
