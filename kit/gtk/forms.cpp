// Forms on GTK: the window, its scaling, and its keyboard navigation.
#include "native.h"

#include "accessible.h"
#include "ansi.h"
#include "box_selection.h"
#include "dialog_frame.h"
#include "signals.h"

#include <algorithm>

namespace {

// Control, Alt and the logo keys: with one of them a key is a shortcut,
// never a step of the form's navigation.
bool Plain(const GdkEventKey& key)
{
    return !(key.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK));
}

bool Shifted(const GdkEventKey& key)
{
    return (key.state & GDK_SHIFT_MASK) != 0 || key.keyval == GDK_KEY_ISO_Left_Tab;
}

// The keys of a push button that has the focus: Space and Enter press it,
// the arrows step along the tab order. Whether the key was one of them.
bool ButtonKey(TForm::TNative& form, GtkWidget* button, const GdkEventKey& key)
{
    switch (key.keyval) {
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        // At once, as Windows does, not after GTK's pressed look.
        gtk_button_clicked(GTK_BUTTON(button));
        return true;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        form.Step(+1);
        return true;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        form.Step(-1);
        return true;
    default:
        return false;
    }
}

// The form's keys, seen before GTK's own: Tab and Shift+Tab follow the tab
// order (GTK's would go by the widgets' places), and GTK's arrows never
// move the focus between controls. Escape closes nothing: a GtkWindow has
// no cancel key.
gboolean FormKey(TForm::TNative& form, const GdkEventKey& key)
{
    switch (key.keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
    case GDK_KEY_ISO_Left_Tab:
        if (Plain(key))
            form.Step(Shifted(key) ? -1 : +1);
        return TRUE;
    default:
        break;
    }
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(form.Window));
    return focus && GTK_IS_BUTTON(focus) && Plain(key) && ButtonKey(form, focus, key);
}

// A click on a box's border or padding, which GTK's entry leaves to the
// window: it places the caret at the nearer end, as a click on the text
// does, for a Windows edit box takes clicks over its whole area.
gboolean FormClick(TForm::TNative& form, const GdkEventButton& click)
{
    if (click.type != GDK_BUTTON_PRESS || click.button != GDK_BUTTON_PRIMARY ||
        click.window != gtk_widget_get_window(form.Window))
        return FALSE;
    for (const auto& stop : form.TabStops) {
        GtkAllocation at;
        gtk_widget_get_allocation(stop.second, &at);
        if (!GTK_IS_ENTRY(stop.second) || click.x < at.x || click.x >= at.x + at.width || click.y < at.y ||
            click.y >= at.y + at.height)
            continue;
        // As a click on the text finds the box, and selects nothing.
        const int caret = click.x < at.x + at.width / 2.0 ? 0 : -1;
        FocusBox(stop.second, caret, caret);
        return TRUE;
    }
    return FALSE;
}

GtkWidget* NewFormWindow(const TFormSettings& settings)
{
    OpenDisplay();
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    const std::string caption = Utf8FromAnsi(settings.Caption);
    DressWindow(GTK_WINDOW(window), caption);
    NameDialog(window, caption);
    // The colours and the face are the theme's (clBtnFace, clWindowText).
    return window;
}

}  // namespace

void DressWindow(GtkWindow* window, const std::string& caption)
{
    gtk_window_set_title(window, caption.c_str());
    // poScreenCenter; Wayland leaves the place to the compositor.
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    AskForDialogFrame(window);
}

TForm::TNative::TNative(const TFormSettings& settings)
    : Window(NewFormWindow(settings)),
      Font(StyleWindow(Window, settings.FontHeight, settings.PixelsPerInch)),
      Scaling(Font.TextHeight, settings.TextHeight),
      Fixed(gtk_fixed_new())
{
    // The client area is the fixed area's size: the window sizes itself to it.
    gtk_widget_set_size_request(Fixed, Scaling.Scale(settings.ClientWidth), Scaling.Scale(settings.ClientHeight));
    gtk_container_add(GTK_CONTAINER(Window), Fixed);
    Connect<gboolean(GtkWidget*, GdkEventKey*)>(
        Window, "key-press-event", [this](GtkWidget*, GdkEventKey* key) { return FormKey(*this, *key); });
    Connect<gboolean(GtkWidget*, GdkEventButton*)>(
        Window, "button-press-event", [this](GtkWidget*, GdkEventButton* click) { return FormClick(*this, *click); });
    // The close box and Alt+F4 hide the window, which ends the message
    // loop; the widgets go with the form.
    Connect<gboolean(GtkWidget*, GdkEvent*)>(Window, "delete-event", [](GtkWidget* window, GdkEvent*) -> gboolean {
        gtk_widget_hide(window);
        return TRUE;
    });
}

TForm::TNative::~TNative() { gtk_widget_destroy(Window); }

void TForm::TNative::Add(GtkWidget* widget, const TBounds& scaled, int tabOrder)
{
    gtk_widget_set_size_request(widget, scaled.Width, scaled.Height);
    gtk_fixed_put(GTK_FIXED(Fixed), widget, scaled.Left, scaled.Top);
    if (tabOrder < 0)
        return;
    auto stop = std::make_pair(tabOrder, widget);
    TabStops.insert(std::upper_bound(TabStops.begin(), TabStops.end(), stop,
                                     [](const auto& a, const auto& b) { return a.first < b.first; }),
                    stop);
}

void TForm::TNative::Focus(GtkWidget* widget)
{
    if (!GTK_IS_ENTRY(widget)) {
        gtk_widget_grab_focus(widget);
        return;
    }
    FocusBox(widget, 0, -1);
}

void TForm::TNative::Step(int by)
{
    if (TabStops.empty())
        return;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(Window));
    auto at = std::find_if(TabStops.begin(), TabStops.end(),
                           [focus](const auto& stop) { return stop.second == focus; });
    const int count = static_cast<int>(TabStops.size());
    int next = at == TabStops.end() ? (by > 0 ? 0 : count - 1)
                                    : (static_cast<int>(at - TabStops.begin()) + by + count) % count;
    Focus(TabStops[static_cast<std::size_t>(next)].second);
}

void TForm::TNative::FocusFirst()
{
    if (!TabStops.empty())
        Focus(TabStops.front().second);
}

TForm::TForm(const TFormSettings& settings) : native_(std::make_unique<TNative>(settings)) {}

TForm::~TForm() = default;

void TForm::Show()
{
    // X has no show request of the starter's to honour.
    gtk_widget_show_all(native_->Window);
    native_->FocusFirst();
}

TControl::TControl(std::unique_ptr<TNative> native) : native_(std::move(native)) {}

TControl::~TControl() = default;
