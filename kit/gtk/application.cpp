// The application object on GTK: its title from the program file, the
// event loop and the error box.
#include "kit/application.h"

#include "ansi.h"
#include "error_box.h"
#include "kit/rules.h"
#include "native.h"
#include "signals.h"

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

TApplication TheApplication;

}  // namespace

TApplication* const Application = &TheApplication;

// Our titles are Windows-1252, like every text of the layer.
TApplication::TApplication()
{
    std::string path = ProgramPath();
    title_ = TitleFromPath(AnsiFromUtf8(path).value_or(path), '/');
    // The letters beyond ASCII after the first as well.
    if (title_.size() > 1)
        title_.replace(1, std::string::npos, LowerAnsi(title_.substr(1)));
}

// Nothing to set up before the forms: the display opens with the first.
void TApplication::Initialize() {}

// Until the main form's window is closed (close box, Alt+F4), which hides
// it. GTK's own loop: as it ends, it hands what the program put on the
// clipboard to the desktop's clipboard manager, so that a copy outlives it.
void TApplication::Run()
{
    if (!mainForm_)
        return;
    GtkWidget* window = mainForm_->Native().Window;
    Connect<void(GtkWidget*)>(window, "hide", [](GtkWidget*) {
        if (gtk_main_level() > 0)
            gtk_main_quit();
    });
    mainForm_->Show();
    gtk_main();
}

void TApplication::ShowErrorBox(const std::string& text)
{
    // Owned by the main form's window while it is on screen, as a Windows
    // message box is by the active window.
    GtkWindow* owner = nullptr;
    if (mainForm_ && gtk_widget_get_visible(mainForm_->Native().Window))
        owner = GTK_WINDOW(mainForm_->Native().Window);
    ShowStopBox(owner, Utf8FromAnsi(title_), Utf8FromAnsi(text));
}
