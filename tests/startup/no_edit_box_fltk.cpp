// Edit boxes that cannot be made: the failure a platform reports when a
// control cannot be created, raised where the kit makes the first box.
#include "edit_box.h"

#include "kit/errors.h"

std::unique_ptr<Fl_Input> MakeEditBox() { throw Exception("Cannot create a control"); }
