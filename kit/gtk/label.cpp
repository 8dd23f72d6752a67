// Labels on GTK: a line of text at its layout place, at its own size.
#include "native.h"

#include "ansi.h"

TLabel::TLabel(TForm& owner, const TBounds& bounds, const std::string& caption)
    : TControl(std::make_unique<TNative>(TNative{gtk_label_new(Utf8FromAnsi(caption).c_str())}))
{
    TForm::TNative& form = owner.Native();
    GtkWidget* label = Native().Widget;
    // Drawn as it is, from the top left, as a Windows label draws.
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    form.Add(label, {form.Scaling.Scale(bounds.Left), form.Scaling.Scale(bounds.Top), -1, -1}, -1);
}
