// The application object on Win32: its title from the program file, the
// message loop, and the error box.
#include "kit/application.h"

#include "kit/errors.h"
#include "kit/rules.h"
#include "native.h"

namespace {

// The program file's full path, as the title is made from it.
std::string ProgramPath()
{
    char path[256];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    path[length < sizeof path ? length : sizeof path - 1] = '\0';
    OemToCharA(path, path);
    return path;
}

TApplication TheApplication;

}  // namespace

TApplication* const Application = &TheApplication;

// The letters beyond ASCII after the first are lowered as the ANSI code
// page has them.
TApplication::TApplication() : title_(TitleFromPath(ProgramPath(), '\\'))
{
    if (title_.size() > 1)
        CharLowerBuffA(&title_[1], static_cast<DWORD>(title_.size() - 1));
}

// Nothing to prepare: the form's window class comes with the first form,
// Common Controls with the first control (controls.cpp).
void TApplication::Initialize() {}

// Until the main form's window is destroyed, which posts WM_QUIT.
void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    MSG message;
    // Wide messages: a character typed reaches the boxes as itself.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateDialogKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TApplication::ShowErrorBox(const std::string& text)
{
    HWND owner = mainForm_ ? mainForm_->Native().Handle : nullptr;
    // OK, Escape or the close box ends it: Windows answers IDOK for all
    // three, Wine IDCANCEL for the last two. 0 (and Wine's -1) is no box.
    int answer = MessageBoxA(owner, text.c_str(), title_.c_str(), MB_ICONSTOP | MB_OK);
    if (answer == 0 || answer == -1)
        throw Exception("Cannot show the error box");
}
