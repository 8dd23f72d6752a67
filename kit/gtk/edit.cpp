// Edit boxes on GTK: the box of edit_box.h at its layout place, named for
// a screen reader after its label.
#include "native.h"

#include "accessible.h"
#include "ansi.h"
#include "edit_box.h"

TEdit::TEdit(TForm& owner, const TBounds& bounds, const std::string& text, int tabOrder, int maxLength,
             const TLabel* label)
    : TControl(std::make_unique<TNative>(TNative{MakeEditBox(maxLength)}))
{
    TForm::TNative& form = owner.Native();
    GtkWidget* box = Native().Widget;
    gtk_entry_set_text(GTK_ENTRY(box), Utf8FromAnsi(text).c_str());
    if (label)
        LabelBox(box, label->Native().Widget);
    TBounds scaled = form.Scaling.Scale(bounds);
    scaled.Height = EditBoxHeight(form.Font.TextHeight);
    form.Add(box, scaled, tabOrder);
}

std::string TEdit::Text() const
{
    // The box never holds a character without a Windows-1252 byte.
    return AnsiFromUtf8(gtk_entry_get_text(GTK_ENTRY(Native().Widget))).value_or("");
}
