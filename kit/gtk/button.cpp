// Push buttons on GTK. Space, Enter and the arrows are the form's
// (forms.cpp): GTK presses a button only after showing it pressed a while,
// and its arrows would move the focus by the widgets' places.
#include "native.h"

#include "accessible.h"
#include "ansi.h"
#include "signals.h"

#include <utility>

TButton::TButton(TForm& owner, const TBounds& bounds, const std::string& caption, int tabOrder,
                 TNotifyEvent onClick)
    : TControl(std::make_unique<TNative>(TNative{gtk_button_new_with_label(Utf8FromAnsi(caption).c_str())}))
{
    TForm::TNative& form = owner.Native();
    GtkWidget* button = Native().Widget;
    NameControl(button, Utf8FromAnsi(caption));
    // Neither the form's default button nor its cancel button.
    Connect<void(GtkButton*)>(button, "clicked", [this, onClick = std::move(onClick)](GtkButton*) {
        if (onClick)
            onClick(this);
    });
    form.Add(button, form.Scaling.Scale(bounds), tabOrder);
}
