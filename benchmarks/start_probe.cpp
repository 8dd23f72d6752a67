// Start-up as a user sees it: starts a program and waits for its top-level
// window, found by title, to be mapped and to show at least a given number
// of white pixels (the dialog's edit boxes; a bare window is white all
// over). Then ends the program and prints, on one line, the milliseconds
// from exec to that moment, the program's peak resident memory in kB up to
// then, the window's size, its white pixels, and the processor time in ms
// that the program used until then (which a loaded machine changes less
// than the time itself). With --settle MS it waits
// that long before the last count, to learn how much white a fully drawn
// window shows.
// Usage: start_probe [--settle MS] TITLE WHITE_PIXELS PROGRAM [ARGS...]
// Exits 1 when the program ends first or nothing shows within three minutes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const auto PollInterval = std::chrono::milliseconds(2);
const auto Timeout = std::chrono::seconds(180);  // callgrind on a loaded machine is slow
const int SearchDepth = 4;  // root, window manager's frame, client and below
const unsigned long White = 0xFFFFFF;

// Windows come and go while we look: a vanished one is no failure.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string TitleOf(Display* display, Window window)
{
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string title;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// Level by level, the frames of a window manager being one level deeper.
Window FindByTitle(Display* display, Window under, const std::string& title, int depth)
{
    std::vector<Window> level{under};
    for (; depth > 0 && !level.empty(); --depth) {
        std::vector<Window> next;
        for (Window window : level) {
            Window root, parent, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display, window, &root, &parent, &children, &count))
                continue;
            next.insert(next.end(), children, children + count);
            if (children)
                XFree(children);
        }
        for (Window window : next)
            if (TitleOf(display, window) == title)
                return window;
        level = std::move(next);
    }
    return None;
}

long WhitePixels(Display* display, Window window, const XWindowAttributes& attributes)
{
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                              ZPixmap);
    if (!image)
        return 0;
    long white = 0;
    for (int y = 0; y < image->height; ++y) {
        if (image->bits_per_pixel == 32) {  // any true-colour screen: read it directly
            const char* start = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
            auto row = reinterpret_cast<const std::uint32_t*>(start);
            for (int x = 0; x < image->width; ++x)
                white += (row[x] & White) == White;
        } else {
            for (int x = 0; x < image->width; ++x)
                white += (XGetPixel(image, x, y) & White) == White;
        }
    }
    XDestroyImage(image);
    return white;
}

// Leaves an ended program to be reaped, with its usage, by the caller.
bool HasEnded(pid_t program)
{
    siginfo_t info = {};
    return waitid(P_PID, program, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

struct TShown {
    bool Ok;
    Window Shown;
    int Width, Height;
    long White;
};

// Polls until the window shows, the program ends or time runs out.
TShown WaitUntilShown(Display* display, const std::string& title, long whiteWanted, pid_t program)
{
    Window window = None;
    for (auto end = Clock::now() + Timeout; Clock::now() < end;
         std::this_thread::sleep_for(PollInterval)) {
        if (HasEnded(program))
            return {};
        if (window == None)
            window = FindByTitle(display, DefaultRootWindow(display), title, SearchDepth);
        XWindowAttributes attributes;
        if (window == None || !XGetWindowAttributes(display, window, &attributes))
            continue;
        if (attributes.map_state != IsViewable)
            continue;
        long white = WhitePixels(display, window, attributes);
        if (white >= whiteWanted)
            return {true, window, attributes.width, attributes.height, white};
    }
    return {};
}

// A window of a run just ended may linger for a moment: never take it for
// the new one.
void WaitUntilGone(Display* display, const std::string& title)
{
    for (auto end = Clock::now() + Timeout; Clock::now() < end;
         std::this_thread::sleep_for(PollInterval))
        if (FindByTitle(display, DefaultRootWindow(display), title, SearchDepth) == None)
            return;
}

pid_t Start(char** argv)
{
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return child;
}

// The white of the window once it has had time to draw everything.
long SettledWhite(Display* display, Window window, int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
    return WhitePixels(display, window, attributes);
}

}  // namespace

int main(int argc, char** argv)
{
    int settle = -1;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settle = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    int ending = SIGKILL;
    if (argc > 1 && std::strcmp(argv[1], "--term") == 0) {
        ending = SIGTERM;
        ++argv;
        --argc;
    }
    if (argc < 4)
        return 2;
    std::string title = argv[1];
    long whiteWanted = std::atol(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("cannot open the display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    WaitUntilGone(display, title);

    auto start = Clock::now();
    pid_t program = Start(argv + 3);
    TShown shown = WaitUntilShown(display, title, whiteWanted, program);
    auto shownAt = Clock::now();
    if (shown.Ok && settle >= 0)
        shown.White = SettledWhite(display, shown.Shown, settle);

    kill(program, ending);
    int status = 0;
    struct rusage usage = {};
    wait4(program, &status, 0, &usage);
    if (!shown.Ok) {
        std::fprintf(stderr, "%s: no window \"%s\" showed\n", argv[3], title.c_str());
        return 1;
    }
    double ms = std::chrono::duration<double, std::milli>(shownAt - start).count();
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%.1f %ld %d %d %ld %.1f\n", ms, usage.ru_maxrss, shown.Width, shown.Height,
                shown.White, cpu);
    return 0;
}
