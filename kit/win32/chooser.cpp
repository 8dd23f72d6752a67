// The folder chooser on Windows: the system's folder picker, the common
// item dialog in its folder mode (Vista and later).
#include "kit/chooser.h"

#include "wide.h"

#include <windows.h>
#include <shobjidl.h>

namespace {

// Releases a COM object at the end of its scope.
template <typename T>
struct TReleased {
    T* Object = nullptr;
    ~TReleased()
    {
        if (Object)
            Object->Release();
    }
};

// The working directory as the dialog's first folder.
void OpenInWorkingDirectory(IFileOpenDialog& dialog)
{
    wchar_t folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    TReleased<IShellItem> item;
    if (length > 0 && length < MAX_PATH &&
        SUCCEEDED(SHCreateItemFromParsingName(folder, nullptr, IID_PPV_ARGS(&item.Object))))
        dialog.SetFolder(item.Object);
}

std::optional<std::string> AskForFolder(const std::string& title)
{
    TReleased<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog.Object))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.Object->GetOptions(&options);
    dialog.Object->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog.Object->SetTitle(WideFromAnsi(title).data());
    OpenInWorkingDirectory(*dialog.Object);
    TReleased<IShellItem> chosen;
    wchar_t* path = nullptr;
    if (FAILED(dialog.Object->Show(nullptr)) || FAILED(dialog.Object->GetResult(&chosen.Object)) ||
        FAILED(chosen.Object->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    std::string folder = Utf8FromWide(path);
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

// COM lives only as long as the dialog: the program needs it nowhere else.
std::optional<std::string> ChooseFolder(const std::string& title)
{
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::optional<std::string> folder = AskForFolder(title);
    if (SUCCEEDED(com))
        CoUninitialize();
    return folder;
}
