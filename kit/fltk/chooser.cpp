// The folder chooser on FLTK: its native chooser, which shows the desktop's
// (GTK's) dialog where the system has one and FLTK's own elsewhere.
#include "kit/chooser.h"

#include "ansi.h"
#include "screen.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <dlfcn.h>

namespace {

// FLTK takes GTK's dialog down through GTK's own connection to the display
// and may return while that request still waits in the connection's
// buffer; the cancelled chooser then stays on screen behind the dialog
// until the program ends. GTK, where FLTK loaded it, is in the global scope.
void FlushDesktopDialog()
{
    if (auto flush = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "gdk_flush")))
        flush();
}

}  // namespace

std::optional<std::string> ChooseFolder(const std::string& title)
{
    OpenDisplay();
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    std::string caption = Utf8FromAnsi(title);
    chooser.title(caption.c_str());
    chooser.directory(".");
    // 0: chosen; 1: cancelled; -1: failed, which leaves the dialog as a
    // cancel does. The name is UTF-8, as the command line's are.
    int answer = chooser.show();
    FlushDesktopDialog();
    if (answer != 0 || !chooser.filename() || !*chooser.filename())
        return std::nullopt;
    return std::string(chooser.filename());
}
