// Edit boxes on GTK: the box of edit_box.h at its layout place, named for
// a screen reader after its label.
#include "native.h"

#include "accessible.h"
#include "ansi.h"
#include "edit_box.h"
#include "kit/errors.h"

#include <optional>

TEdit::TEdit(TForm& owner, const TBounds& bounds, const std::string& text, int tabOrder, int maxLength,
             const TLabel* label)
    : TControl(std::make_unique<TNative>(TNative{MakeEditBox(maxLength)}))
{
    TForm::TNative& form = owner.Native();
    GtkWidget* box = Native().Widget;
    gtk_entry_set_text(GTK_ENTRY(box), Utf8FromAnsi(text).c_str());
    if (label) {
        GtkWidget* caption = label->Native().Widget;
        LabelBox(box, caption);
        Native().Name = AnsiShownFromUtf8(gtk_label_get_text(GTK_LABEL(caption)));
    }
    TBounds scaled = form.Scaling.Scale(bounds);
    scaled.Height = EditBoxHeight(form.Font.TextHeight);
    form.Add(box, scaled, tabOrder);
}

// The box refuses any character without a Windows-1252 byte; should one
// get in all the same, no key is made up for it.
std::string TEdit::Text() const
{
    std::optional<std::string> ansi = AnsiFromUtf8(gtk_entry_get_text(GTK_ENTRY(Native().Widget)));
    if (!ansi)
        throw EConvertError(Native().Name);
    return *ansi;
}
