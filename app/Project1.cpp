// The program: the key configuration dialog as the main window, until it is
// closed.
#include "kit/application.h"

#include "ui/Unit1.h"

int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
