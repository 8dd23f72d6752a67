// Padwright.exe's start, phase by phase: what app/Project1.cpp does, with
// the time of each step noted (see phases.h), ending after the first paint.
// Given "form", it makes only the bare form of the dialog's settings, which
// tells the form's own cost apart from its controls' (and leaves out the
// command line, which would take "form" for a folder).
#include "app/CommandLine.h"
#include "kit/application.h"
#include "ui/Unit1.h"
#include "ui/Unit1Layout.h"

// After the layer's headers: <windows.h> would rename their AddForm.
#include "benchmarks/phases.h"

#include <cstring>

int main(int argc, char** argv)
{
    Phase("entry");
    Application->Initialize();
    Phase("initialize");
    if (argc == 2 && std::strcmp(argv[1], "form") == 0) {
        TForm form(Form1Settings);
        Phase("form");
        form.Show();
        Phase("shown");
        PhasesDone();
        return 0;
    }
    if (TakeCommandLine())
        return 2;
    Phase("command-line");
    Application->CreateForm(Form1);
    Phase("form+controls");
    Form1->Show();
    Phase("shown");
    PhasesDone();
    return 0;
}
