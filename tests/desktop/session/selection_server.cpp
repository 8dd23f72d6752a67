/*
 * Claims an X selection with a window of its own and runs a thread that passes each
 * SelectionRequest to a callback. The constructor takes the selection, Serve starts the thread,
 * and the callback answers through Reply on that same thread. Stop wakes the thread through a pipe
 * and joins it, which must happen before the connection closes.
 */
#include "session/selection_server.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

TSelectionServer::TSelectionServer(const std::string& display, const char* selection)
    : x_(XOpenDisplay(display.c_str()))
{
    if (!x_)
        throw std::runtime_error("cannot open display " + display);
    window_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    Atom owned = XInternAtom(x_, selection, False);
    XSetSelectionOwner(x_, owned, window_, CurrentTime);
    // XSetSelectionOwner reports no refusal, so the server is asked who owns it now.
    if (XGetSelectionOwner(x_, owned) != window_) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(x_);
        throw std::runtime_error(std::string("cannot own the ") + selection + " selection");
    }
    if (pipe2(stop_, O_CLOEXEC) != 0) {
        XCloseDisplay(x_);
        throw std::runtime_error("pipe failed");
    }
}

TSelectionServer::~TSelectionServer()
{
    Stop();
    close(stop_[0]);
    close(stop_[1]);
    XCloseDisplay(x_);
}

// Call it once: assigning to a thread that is still joinable ends the process.
void TSelectionServer::Serve(std::function<void(const XEvent&)> answer)
{
    answer_ = std::move(answer);
    server_ = std::thread([this] { Loop(); });
}

void TSelectionServer::Stop()
{
    // Makes a second call harmless, as when the owner's destructor stops it and then ours does.
    // Not to be called from the answer, which would join its own thread.
    if (!server_.joinable())
        return;
    char stop = 1;
    (void)!write(stop_[1], &stop, 1);
    server_.join();
}

void TSelectionServer::Loop()
{
    for (;;) {
        // Emptied before poll, because events that Xlib has already read into its queue no longer
        // make the socket readable.
        while (XPending(x_)) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type == SelectionRequest)
                answer_(event);
        }
        pollfd fds[2] = {{ConnectionNumber(x_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        poll(fds, 2, -1);
        if (fds[1].revents)
            return;
    }
}

void TSelectionServer::Reply(const XEvent& event, unsigned long property) const
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    // With no event mask, the event goes to the client that created the requestor's window.
    XSendEvent(x_, request.requestor, False, NoEventMask, &reply);
    XSync(x_, False);
}
