// The folder chooser on Windows: the system's folder picker, the common
// item dialog in its folder mode (Vista and later).
#include "kit/chooser.h"

#include "dll.h"
#include "wide.h"

#include <shobjidl.h>

namespace {

// ole32 and shell32, loaded only when the chooser is shown: linked, they
// (and shell32's own DLLs) would load at every start, which under Wine costs
// about 20 ms and 0.9 MiB where the emulator's folder needs no chooser.
struct TShell {
    HMODULE Ole = LoadLibraryW(L"ole32.dll");
    HMODULE Shell = LoadLibraryW(L"shell32.dll");
    decltype(&CoInitializeEx) InitializeEx =
        DllFunction<decltype(&CoInitializeEx)>(Ole, "CoInitializeEx");
    decltype(&CoUninitialize) Uninitialize =
        DllFunction<decltype(&CoUninitialize)>(Ole, "CoUninitialize");
    decltype(&CoCreateInstance) CreateInstance =
        DllFunction<decltype(&CoCreateInstance)>(Ole, "CoCreateInstance");
    decltype(&CoTaskMemFree) TaskMemFree =
        DllFunction<decltype(&CoTaskMemFree)>(Ole, "CoTaskMemFree");
    decltype(&SHCreateItemFromParsingName) ItemFromPath =
        DllFunction<decltype(&SHCreateItemFromParsingName)>(Shell, "SHCreateItemFromParsingName");

    TShell() = default;
    TShell(const TShell&) = delete;
    TShell& operator=(const TShell&) = delete;
    ~TShell()
    {
        if (Shell)
            FreeLibrary(Shell);
        if (Ole)
            FreeLibrary(Ole);
    }
    bool Loaded() const
    {
        return InitializeEx && Uninitialize && CreateInstance && TaskMemFree && ItemFromPath;
    }
};

// Releases a COM object at the end of its scope.
template <typename T>
struct TReleased {
    T* Object = nullptr;
    TReleased() = default;
    TReleased(const TReleased&) = delete;
    TReleased& operator=(const TReleased&) = delete;
    ~TReleased()
    {
        if (Object)
            Object->Release();
    }
};

// The working directory as the dialog's first folder.
void OpenInWorkingDirectory(const TShell& shell, IFileOpenDialog& dialog)
{
    wchar_t folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    TReleased<IShellItem> item;
    if (length > 0 && length < MAX_PATH &&
        SUCCEEDED(shell.ItemFromPath(folder, nullptr, IID_PPV_ARGS(&item.Object))))
        dialog.SetFolder(item.Object);
}

std::optional<std::string> AskForFolder(const TShell& shell, const std::string& title)
{
    TReleased<IFileOpenDialog> dialog;
    if (FAILED(shell.CreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog.Object))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.Object->GetOptions(&options);
    dialog.Object->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog.Object->SetTitle(WideFromAnsi(title).data());
    OpenInWorkingDirectory(shell, *dialog.Object);
    TReleased<IShellItem> chosen;
    wchar_t* path = nullptr;
    if (FAILED(dialog.Object->Show(nullptr)) || FAILED(dialog.Object->GetResult(&chosen.Object)) ||
        FAILED(chosen.Object->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    std::string folder = Utf8FromWide(path);
    shell.TaskMemFree(path);
    return folder;
}

}  // namespace

// COM lives only as long as the dialog: the program needs it nowhere else.
std::optional<std::string> ChooseFolder(const std::string& title)
{
    TShell shell;
    if (!shell.Loaded())
        return std::nullopt;
    HRESULT com = shell.InitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::optional<std::string> folder = AskForFolder(shell, title);
    if (SUCCEEDED(com))
        shell.Uninitialize();
    return folder;
}
