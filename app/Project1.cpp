// The program: in the folder its command line names, the key configuration
// dialog as the main window, until it is closed.
#include "CommandLine.h"

#include "kit/application.h"

#include "ui/Unit1.h"

int main()
{
    Application->Initialize();
    if (std::optional<int> exitCode = TakeCommandLine())
        return *exitCode;
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
