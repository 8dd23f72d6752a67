#include "session/x_desktop.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
extern "C" {  // the header declares C functions without saying so
#include <xdo.h>
}

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace {

// Windows come and go while we look at them: a window that vanished
// between two requests is no failure of the tests.
int IgnoreVanishedWindows(Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow && error->error_code != BadMatch)
        std::fprintf(stderr, "X error %d of request %d\n", error->error_code, error->request_code);
    return 0;
}

// The modifiers a chord may name; libxdo knows them by these names too.
const char* const Modifiers[] = {"ctrl", "shift", "alt"};

std::vector<std::string> Split(const std::string& chord, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = chord.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(chord.substr(start, end - start));
    parts.push_back(chord.substr(start));
    return parts;
}

// The code points of UTF-8 `text`; the tests write only valid UTF-8.
std::vector<unsigned> CodePoints(const std::string& text)
{
    std::vector<unsigned> points;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        unsigned point = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += 1 + extra;
    }
    return points;
}

// Latin-1 keysyms are the characters' codes; every other character has
// the Unicode keysym.
KeySym KeysymOf(unsigned point)
{
    bool latin1 = (point >= 0x20 && point < 0x7F) || (point >= 0xA0 && point <= 0xFF);
    return latin1 ? point : 0x01000000 | point;
}

// libxdo reads typed text as multibyte characters of the thread's locale;
// the tests write UTF-8, whatever locale the process was started in.
class TUtf8Locale {
public:
    TUtf8Locale() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr))
    {
        if (!utf8_)
            throw std::runtime_error("no C.UTF-8 locale");
        previous_ = uselocale(utf8_);
    }
    ~TUtf8Locale()
    {
        uselocale(previous_);
        freelocale(utf8_);
    }
    TUtf8Locale(const TUtf8Locale&) = delete;
    TUtf8Locale& operator=(const TUtf8Locale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_;
};

}  // namespace

TDesktop::TDesktop(const std::string& display) : x_(XOpenDisplay(display.c_str()))
{
    if (!x_)
        throw std::runtime_error("cannot open display " + display);
    XSetErrorHandler(IgnoreVanishedWindows);
    Refresh();
    receiver_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
}

void TDesktop::Refresh()
{
    if (xdo_)
        xdo_free(xdo_);
    xdo_ = xdo_new_with_opened_display(x_, nullptr, False);
    if (!xdo_)
        throw std::runtime_error("libxdo cannot use the display");
}

TDesktop::~TDesktop()
{
    int min, max, perCode;
    XDisplayKeycodes(x_, &min, &max);
    KeySym* none = XGetKeyboardMapping(x_, static_cast<KeyCode>(min), 1, &perCode);
    for (int i = 0; i < perCode; ++i)
        none[i] = NoSymbol;
    for (const auto& [keysym, code] : bound_)
        XChangeKeyboardMapping(x_, code, perCode, none, 1);
    XFree(none);
    xdo_free(xdo_);
    XCloseDisplay(x_);
}

unsigned long TDesktop::Intern(const char* name)
{
    return XInternAtom(x_, name, False);
}

std::vector<unsigned long> TDesktop::Cardinals(TWindow window, const char* property, unsigned long type)
{
    Atom actual;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(x_, window, Intern(property), 0, 4096, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        auto* longs = reinterpret_cast<unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

std::string TDesktop::Title(TWindow window)
{
    Atom actual;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(x_, window, Intern("_NET_WM_NAME"), 0, 4096, False,
                           Intern("UTF8_STRING"), &actual, &format, &count, &after,
                           &data) == Success &&
        data && count > 0) {
        title.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(x_, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
    }
    if (data)
        XFree(data);
    return title;
}

std::vector<TWindow> TDesktop::Managed()
{
    return Cardinals(DefaultRootWindow(x_), "_NET_CLIENT_LIST", XA_WINDOW);
}

std::vector<TWindow> TDesktop::WindowsTitled(const std::string& title)
{
    // Not libxdo's search: it walks the whole window tree, and when a
    // window goes during the walk, it frees a list that it never got
    // (libxdo 3.20160805 aborted the tests so, on error boxes that closed).
    std::vector<TWindow> matches;
    for (TWindow window : Managed())
        if (Title(window) == title)
            matches.push_back(window);
    return matches;
}

std::string TDesktop::Titles()
{
    std::string list;
    for (TWindow window : Managed())
        list += (list.empty() ? "\"" : ", \"") + Title(window) + "\"";
    return list.empty() ? "no windows" : list;
}

bool TDesktop::Exists(TWindow window)
{
    std::vector<TWindow> managed = Managed();
    return std::find(managed.begin(), managed.end(), window) != managed.end();
}

TScreenRect TDesktop::Area(TWindow window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, window, &attributes);
    int left = 0, top = 0;
    Window child;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

std::vector<long> TDesktop::Longs(TWindow window, const char* property)
{
    std::vector<long> values;
    for (unsigned long value : Cardinals(window, property, AnyPropertyType))
        values.push_back(static_cast<long>(value));
    return values;
}

std::vector<std::string> TDesktop::AtomNames(TWindow window, const char* property)
{
    std::vector<std::string> names;
    for (unsigned long atom : Cardinals(window, property, XA_ATOM)) {
        char* name = XGetAtomName(x_, atom);
        names.push_back(name ? name : "");
        if (name)
            XFree(name);
    }
    return names;
}

TSizeRange TDesktop::SizeRange(TWindow window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(x_, window, &hints, &supplied))
        return {0, 0, 0, 0};
    bool min = hints.flags & PMinSize, max = hints.flags & PMaxSize;
    return {min ? hints.min_width : 0, min ? hints.min_height : 0, max ? hints.max_width : 0,
            max ? hints.max_height : 0};
}

TFrameExtents TDesktop::Frame(TWindow window)
{
    auto extents = Cardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return {0, 0, 0, 0};
    return {static_cast<int>(extents[0]), static_cast<int>(extents[1]),
            static_cast<int>(extents[2]), static_cast<int>(extents[3])};
}

bool TDesktop::Focused(TWindow window)
{
    auto active = Cardinals(DefaultRootWindow(x_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (active.size() != 1 || active[0] != window)
        return false;
    Window focus;
    int revert;
    XGetInputFocus(x_, &focus, &revert);
    // The focus may sit on a window inside it.
    while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(x_)) {
        if (focus == window)
            return true;
        Window root, parent, *children = nullptr;
        unsigned count;
        if (!XQueryTree(x_, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

void TDesktop::RequestClose(TWindow window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // as a pager would, on the user's behalf
    XSendEvent(x_, DefaultRootWindow(x_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(x_, False);
}

void TDesktop::SyncWithManager(TSeconds timeout)
{
    // The manager answers a request for a window's frame extents, and it
    // handles events and requests in order.
    Window probe = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe;
    event.xclient.message_type = Intern("_NET_REQUEST_FRAME_EXTENTS");
    event.xclient.format = 32;
    XSendEvent(x_, DefaultRootWindow(x_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(x_, False);
    bool answered = WaitUntil(
        [&] { return Cardinals(probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4; }, timeout);
    XDestroyWindow(x_, probe);
    XSync(x_, False);
    if (!answered)
        throw std::runtime_error("the window manager does not answer");
}

unsigned char TDesktop::BindSpare(unsigned long keysym)
{
    if (auto known = bound_.find(keysym); known != bound_.end())
        return known->second;
    int min, max, perCode;
    XDisplayKeycodes(x_, &min, &max);
    KeySym* map = XGetKeyboardMapping(x_, static_cast<KeyCode>(min), max - min + 1, &perCode);
    KeyCode spare = 0;
    for (int code = max; code >= min && !spare; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - min) * perCode + i] == NoSymbol;
        bool ours = false;
        for (const auto& [sym, used] : bound_)
            ours = ours || used == code;
        if (empty && !ours)
            spare = static_cast<KeyCode>(code);
    }
    if (!spare) {
        XFree(map);
        throw std::runtime_error("no spare keycode to bind a character to");
    }
    // Both levels, so that Shift makes no difference.
    std::vector<KeySym> syms(static_cast<std::size_t>(perCode), NoSymbol);
    syms[0] = syms[1] = keysym;
    XChangeKeyboardMapping(x_, spare, perCode, syms.data(), 1);
    XSync(x_, False);
    XFree(map);
    // Kept until the end: a program reads the new mapping when it handles
    // the key, which may be after we would have undone it.
    bound_[keysym] = spare;
    return spare;
}

bool TDesktop::OnKeyboard(unsigned long keysym)
{
    KeyCode code = XKeysymToKeycode(x_, keysym);
    if (!code)
        return false;
    int perCode;
    KeySym* syms = XGetKeyboardMapping(x_, code, 1, &perCode);
    bool found = (perCode > 0 && syms[0] == keysym) || (perCode > 1 && syms[1] == keysym);
    XFree(syms);
    return found;
}

void TDesktop::Press(const std::string& chord)
{
    // libxdo would leave out a name it does not know, and press the rest.
    std::vector<std::string> parts = Split(chord, '+');
    KeySym keysym = XStringToKeysym(parts.back().c_str());
    if (keysym == NoSymbol)
        throw std::runtime_error("no key named " + parts.back());
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (std::find(std::begin(Modifiers), std::end(Modifiers), parts[i]) == std::end(Modifiers))
            throw std::runtime_error("no modifier named " + parts[i]);
    if (!OnKeyboard(keysym)) {
        BindSpare(keysym);
        Refresh();
    }
    xdo_send_keysequence_window(xdo_, CURRENTWINDOW, chord.c_str(), 0);
    XSync(x_, False);
}

void TDesktop::Type(const std::string& text)
{
    Provide(text);
    TUtf8Locale utf8;
    if (xdo_enter_text_window(xdo_, CURRENTWINDOW, text.c_str(), 0) != XDO_SUCCESS)
        throw std::runtime_error("libxdo cannot type \"" + text + "\"");
    XSync(x_, False);
}

bool TDesktop::HasKey(const std::string& name)
{
    KeySym keysym = XStringToKeysym(name.c_str());
    if (keysym == NoSymbol)
        throw std::runtime_error("no key named " + name);
    return OnKeyboard(keysym);
}

void TDesktop::Provide(const std::string& text)
{
    // libxdo binds a character the keyboard lacks for one key press and
    // undoes it at once; a program may look the key up after that.
    bool bound = false;
    for (unsigned point : CodePoints(text))
        if (KeySym keysym = KeysymOf(point); !OnKeyboard(keysym)) {
            BindSpare(keysym);
            bound = true;
        }
    if (bound)
        Refresh();
}

void TDesktop::Click(int x, int y)
{
    xdo_move_mouse(xdo_, x, y, 0);
    xdo_click_window(xdo_, CURRENTWINDOW, 1);
    XSync(x_, False);
    // The window manager takes the press first (a click also focuses the
    // window) and only then passes it on; keys pressed meanwhile would reach
    // the program before the click. The pointer can be grabbed again once
    // the click has been passed on.
    bool passedOn = WaitUntil(
        [&] {
            bool free = XGrabPointer(x_, DefaultRootWindow(x_), False, 0, GrabModeAsync,
                                     GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
            if (free)
                XUngrabPointer(x_, CurrentTime);
            XSync(x_, False);
            return free;
        },
        30s);
    if (!passedOn)
        throw std::runtime_error("the pointer stays grabbed after a click");
}

TWindow TDesktop::ClipboardOwner()
{
    return XGetSelectionOwner(x_, Intern("CLIPBOARD"));
}

std::optional<std::string> TDesktop::ReadClipboard(TSeconds timeout)
{
    Atom property = Intern("PADWRIGHT_CLIPBOARD");
    XDeleteProperty(x_, receiver_, property);
    XConvertSelection(x_, Intern("CLIPBOARD"), Intern("UTF8_STRING"), property, receiver_,
                      CurrentTime);
    XFlush(x_);
    XEvent event{};
    if (!WaitUntil([&] { return XCheckTypedWindowEvent(x_, receiver_, SelectionNotify, &event); },
                   timeout))
        throw std::runtime_error("the CLIPBOARD's owner did not answer");
    if (event.xselection.property == None)
        return std::nullopt;
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(x_, receiver_, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    std::optional<std::string> text;
    if (data && type != Intern("INCR"))
        text = std::string(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return text;
}
