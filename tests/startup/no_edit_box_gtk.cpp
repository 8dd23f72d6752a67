// Edit boxes that cannot be made: the failure a platform reports when a
// control cannot be created, raised where the kit makes the first box.
#include "edit_box.h"

#include "kit/errors.h"

GtkWidget* MakeEditBox(int /*maxLength*/) { throw Exception("Cannot create a control"); }
