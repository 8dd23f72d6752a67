// The benchmarks' floors read the dialog's layout tables, never run its code: this
// stands in for the one handler the controls table names, so that the
// tables link without the form and its platform backend.
#include "ui/Unit1.h"

void TForm1::Button1Click(TObject* /*Sender*/) {}
