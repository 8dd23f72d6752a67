/*
 * Shows a message in a modal window of its own and waits until it is dismissed. ShowStopBox
 * measures the text, lays out icon, message and button around it, and then runs an event loop for
 * as long as the window is shown. OK, the keys and the close box all end that loop in the same
 * way, by hiding the window.
 */
#include "error_box.h"

#include "dialog_frame.h"
#include "native.h"
#include "screen.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {

// Sizes as laid out for a text height of 13, like the form's.
const int LayoutTextHeight = 13;
const int Margin = 12, IconSize = 32, ButtonWidth = 75, ButtonHeight = 23;
const int MessageFontHeight = -11, LayoutPixelsPerInch = 96;  // 8 points

// A red disc with a white cross.
class TStopIcon : public Fl_Widget {
public:
    TStopIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

    void draw() override
    {
        fl_color(FL_RED);
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(FL_DARK_RED);
        fl_arc(x(), y(), w(), h(), 0, 360);
        // For a size of 32 the cross runs from 9 to 23 and its strokes are 4 wide.
        const int inset = w() * 3 / 10;
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(2, w() / 8));
        fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
        fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
        // The line style outlasts this widget's drawing, so the default is put back for whatever
        // is drawn next.
        fl_line_style(0);
    }
};

// The box's window: Enter, Space and Escape press OK; Ctrl+C copies the box
// as Windows copies a message box, for the clipboard.
class TStopBoxWindow : public Fl_Window {
public:
    TStopBoxWindow(int width, int height, std::string copy)
        : Fl_Window(width, height), copy_(std::move(copy))
    {
    }

    int handle(int event) override
    {
        if (event == FL_KEYBOARD) {
            const bool control = Fl::event_state() & FL_CTRL;
            switch (Fl::event_key()) {
            case FL_Enter:
            case FL_KP_Enter:
            case FL_Escape:
            case ' ':
                hide();
                return 1;
            case 'c':
                if (!control)
                    break;
                // The final 1 selects the clipboard; 0 would be X's primary selection, the one for
                // the middle mouse button.
                Fl::copy(copy_.c_str(), static_cast<int>(copy_.size()), 1);
                return 1;
            }
        }
        return Fl_Window::handle(event);
    }

private:
    std::string copy_;
};

std::string ClipboardText(const std::string& caption, const std::string& text)
{
    const std::string rule = "---------------------------\r\n";
    return rule + caption + "\r\n" + rule + text + "\r\n" + rule + "OK   \r\n" + rule;
}

}  // namespace

void ShowStopBox(const std::string& caption, const std::string& text)
{
    // This has to come first: measuring needs an open display, and ScreenFont opens it if nothing
    // has yet.
    const TScreenFont font = ScreenFont(MessageFontHeight, LayoutPixelsPerInch);
    // A '0' measured 26 high doubles the layout: margin 24, icon 64, button 150 by 46.
    const TScaling scaling(font.ZeroHeight, LayoutTextHeight);
    const int margin = scaling.Scale(Margin), icon = scaling.Scale(IconSize);
    const int buttonWidth = scaling.Scale(ButtonWidth), buttonHeight = scaling.Scale(ButtonHeight);
    fl_font(font.Face, font.Size);
    int textWidth = 0, textHeight = 0;
    // Nothing wraps, so a long line of text widens the box.
    fl_measure(text.c_str(), textWidth, textHeight, 0);

    const int textLeft = margin + icon + margin;
    const int contentHeight = std::max(icon, textHeight);
    // Unscaled, a text 200 wide gives 56 + 200 + 12 = 268. The button's 75 + 24 = 99 counts only
    // for texts narrower than 31.
    const int width = std::max(textLeft + textWidth + margin, buttonWidth + 2 * margin);
    const int buttonTop = margin + contentHeight + margin;

    TStopBoxWindow box(width, buttonTop + buttonHeight + margin, ClipboardText(caption, text));
    box.copy_label(caption.c_str());
    box.color(ColorOf(clBtnFace));
    // The window's constructor made it the current group, so the widgets created up to end()
    // become its children, and it deletes them when it goes out of scope.
    new TStopIcon(margin, margin, icon);
    auto message = new TTextWidget(text);
    // The shorter of icon and text decides nothing about the height; a text 16 high beside an icon
    // of 32 starts 8 below the margin.
    message->resize(textLeft, margin + (contentHeight - textHeight) / 2, textWidth, textHeight);
    message->labelfont(font.Face);
    message->labelsize(font.Size);
    auto ok = new Fl_Button((width - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight, "OK");
    ok->labelfont(font.Face);
    ok->labelsize(font.Size);
    ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
    box.end();

    box.size_range(box.w(), box.h(), box.w(), box.h());
    box.set_modal();
    DressWindow(box);
    CentreOnScreen(box);
    box.show();
    // The hints go on the X window, which exists only once the box is shown.
    AskForDialogFrame(box);
    while (box.shown())
        Fl::wait();
}
