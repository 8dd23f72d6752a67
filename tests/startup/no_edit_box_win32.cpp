// Edit boxes that cannot be made: the system's answer when a window cannot
// be created, at the kit's first box.
#include "edit_box.h"

HWND MakeEditBox(TForm::TNative&, const TBounds&, const std::string&, int) { return nullptr; }
