/*
 * Writes names, a role and relations into the ATK objects that GTK keeps for its widgets.
 */
#include "accessible.h"

void NameDialog(GtkWidget* window, const std::string& caption)
{
    AtkObject* accessible = gtk_widget_get_accessible(window);
    atk_object_set_role(accessible, ATK_ROLE_DIALOG);
    atk_object_set_name(accessible, caption.c_str());
}

void NameControl(GtkWidget* widget, const std::string& name)
{
    atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
}

void LabelBox(GtkWidget* box, GtkWidget* label)
{
    AtkObject* boxAccessible = gtk_widget_get_accessible(box);
    AtkObject* labelAccessible = gtk_widget_get_accessible(label);
    // The text as displayed, without mnemonic underscores or markup, read once: a later change of
    // the label does not rename the box.
    atk_object_set_name(boxAccessible, gtk_label_get_text(GTK_LABEL(label)));
    // An ATK relation points one way, so each side is given its own.
    atk_object_add_relationship(boxAccessible, ATK_RELATION_LABELLED_BY, labelAccessible);
    atk_object_add_relationship(labelAccessible, ATK_RELATION_LABEL_FOR, boxAccessible);
}
