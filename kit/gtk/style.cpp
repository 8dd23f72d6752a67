#include "style.h"

#include <gtk/gtk.h>

#include <set>

namespace {

// The text of a style sheet for the class `name`. The boxes and the button
// get the size the form gives them and not a pixel more: no minimum of the
// theme's, no padding above and below the text. Their borders, their
// padding beside the text, colours and face stay the theme's.
std::string StyleSheet(const std::string& name, int pixels)
{
    const std::string scope = "." + name;
    return scope + ", " + scope + " * { font-size: " + std::to_string(pixels) + "px; }\n" +
           scope + " entry { min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0; }\n" +
           scope + " button { min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0; }\n";
}

}  // namespace

std::string StyleClass(int pixels)
{
    static std::set<int> installed;
    std::string name = "padwright-" + std::to_string(pixels) + "px";
    if (installed.insert(pixels).second) {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, StyleSheet(name, pixels).c_str(), -1, nullptr);
        // Above the theme's and the settings' own, below a user's own
        // gtk.css, which keeps the last word.
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
    }
    return name;
}
