// The program: in the folder its command line names, the key configuration
// dialog as the main window, until it is closed.
#include "CommandLine.h"

#include "kit/application.h"

#include "ui/Unit1.h"

#include <exception>

namespace {
const int FailedStart = 1;  // 2 is a bad argument's
}

int main()
{
    // A failure outside an event handler (the window or a control that
    // cannot be made, memory) is shown as any other, and ends the program.
    try {
        Application->Initialize();
        if (std::optional<int> exitCode = TakeCommandLine())
            return *exitCode;
        Application->CreateForm(Form1);
        Application->Run();
        return 0;
    } catch (const std::exception& failure) {
        return Application->ShowFatalException(failure, FailedStart);
    }
}
