// The start-up baseline on Linux: an FLTK window of the dialog's size with
// nothing in it, white all over, so that the probe sees it showing as soon
// as it is drawn. Given TEXT, it also shows that one line in FLTK's usual
// font, which tells the price of showing any text at all.
// Usage: bare_fltk WIDTH HEIGHT [TEXT]
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    Fl_Double_Window window(std::atoi(argv[1]), std::atoi(argv[2]), "bare window");
    window.color(FL_WHITE);
    if (argc == 4)
        new Fl_Box(8, 8, 100, 20, argv[3]);  // the window deletes it
    window.end();
    window.show();
    return Fl::run();
}
