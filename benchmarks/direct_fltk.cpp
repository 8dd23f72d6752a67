// The floor of the Linux program: the same dialog written directly against
// FLTK, without the forms layer. A plain window of the dialog's scaled size
// with its 14 labels, 10 edit boxes and the button at their places, in the
// same font (FLTK's Helvetica at the layout's height for the desktop's
// scale), the same icon, a fixed size and the dialog's frame. It reads the
// dialog's layout tables, nothing else of ours.
#include "ui/Unit1Layout.h"

#include "app/icon/padwright.xpm"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>

namespace {

// Xft.dpi where the desktop sets it, else the X server's.
int PixelsPerInch()
{
    fl_open_display();
    if (const char* xft = XGetDefault(fl_display, "Xft", "dpi"))
        if (double dpi = std::atof(xft); dpi >= 0.5)
            return static_cast<int>(std::lround(dpi));
    float horizontal = 0, vertical = 0;
    Fl::screen_dpi(horizontal, vertical, 0);
    return vertical > 0 ? static_cast<int>(std::lround(vertical)) : 96;
}

int Scale(int length, int zero)
{
    return static_cast<int>(std::lround(double(length) * zero / Form1Settings.TextHeight));
}

// Move and close only, with border, title and menu (_MOTIF_WM_HINTS).
void AskForDialogFrame(Fl_Window& window)
{
    long hints[5] = {1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};
    Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(&window), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

}  // namespace

int main()
{
    const TFormSettings& form = Form1Settings;
    const int size = static_cast<int>(std::lround(std::abs(form.FontHeight) * PixelsPerInch() /
                                                  double(form.PixelsPerInch)));
    fl_font(FL_HELVETICA, size);
    int width = 0, zero = 0;
    fl_measure("0", width, zero, 0);
    const int boxHeight = fl_height() + 8;

    Fl_Double_Window window(Scale(form.ClientWidth, zero), Scale(form.ClientHeight, zero),
                            form.Caption);
    window.size_range(window.w(), window.h(), window.w(), window.h());
    Fl_Pixmap picture(padwright_xpm);
    Fl_RGB_Image icon(&picture);
    window.icon(&icon);
    Fl_Input* first = nullptr;
    for (const TControlRow& row : Form1Controls) {
        std::string text = InitialText(row);
        int left = Scale(row.Bounds.Left, zero), top = Scale(row.Bounds.Top, zero);
        Fl_Widget* widget;
        if (row.Field.index() == 0) {
            // A label as high as its text; FLTK draws it 3 pixels in from
            // the box's left edge.
            int w = 0, h = 0;
            fl_measure(text.c_str(), w, h, 0);
            widget = new Fl_Box(left - 3, top, w + 6, h);
            widget->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
            widget->copy_label(text.c_str());
        } else if (row.Field.index() == 1) {
            auto box = new Fl_Input(left, top, Scale(row.Bounds.Width, zero), boxHeight);
            box->textfont(FL_HELVETICA);
            box->textsize(size);
            box->maximum_size(row.MaxLength);
            box->value(text.c_str());
            if (row.TabOrder == 0)
                first = box;
            widget = box;
        } else {
            widget = new Fl_Button(left, top, Scale(row.Bounds.Width, zero),
                                   Scale(row.Bounds.Height, zero));
            widget->copy_label(text.c_str());
        }
        widget->labelfont(FL_HELVETICA);
        widget->labelsize(size);
    }
    window.end();
    int x, y, w, h;
    Fl::screen_xywh(x, y, w, h, 0);
    window.position(x + (w - window.w()) / 2, y + (h - window.h()) / 2);
    window.show();
    AskForDialogFrame(window);
    if (first) {
        first->take_focus();
        first->position(first->size(), 0);
    }
    return Fl::run();
}
