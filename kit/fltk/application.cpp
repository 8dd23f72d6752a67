// The application object on FLTK: its title from the program file, the
// event loop, the error box, and the icon every window carries.
#include "kit/application.h"

#include "ansi.h"
#include "error_box.h"
#include "kit/rules.h"
#include "native.h"
#include "resources.h"

#include <FL/Fl.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>

#include <filesystem>
#include <system_error>

namespace {

// The program file's full path, as the kernel reports it for this process;
// empty if it cannot be read.
std::string ProgramPath()
{
    std::error_code unreadable;
    return std::filesystem::read_symlink("/proc/self/exe", unreadable).string();
}

const Fl_RGB_Image& ProgramIcon()
{
    static const Fl_Pixmap picture(MainIcon);
    static const Fl_RGB_Image icon(&picture);
    return icon;
}

TApplication TheApplication;

}  // namespace

TApplication* const Application = &TheApplication;

// Our titles are Windows-1252, like every text of the layer.
TApplication::TApplication()
{
    std::string path = ProgramPath();
    title_ = TitleFromPath(AnsiFromUtf8(path).value_or(path), '/');
}

// Nothing to set up before the forms: the display opens with the first.
void TApplication::Initialize() {}

// Until the main form's window is closed (close box, Alt+F4).
void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    while (mainForm_->Native().Window.shown())
        Fl::wait();
}

void TApplication::ShowErrorBox(const std::string& text)
{
    ShowStopBox(Utf8FromAnsi(title_), Utf8FromAnsi(text));
}

void DressWindow(Fl_Window& window)
{
    window.icon(&ProgramIcon());
    window.xclass(Application->Title().c_str());
}
