/*
 * Owns the CLIPBOARD_MANAGER selection and, when a program asks for SAVE_TARGETS, fetches the
 * CLIPBOARD's text and becomes its new owner through a TClipboardOwner. Requests arrive on the
 * selection server's thread, which runs Save and, within it, FetchText. Saved() is called from
 * other threads, so heldLock_ guards the saved text.
 */
#include "session/clipboard_manager.h"

#include "session/clipboard_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>

#include <poll.h>

namespace {

// How long the program that asks for a save may take to hand its text over.
const std::chrono::milliseconds HandOverTimeout{10000};

}  // namespace

TClipboardManager::TClipboardManager(const std::string& display)
    : display_(display),
      selection_(display, "CLIPBOARD_MANAGER"),
      x_(selection_.Display()),
      window_(selection_.Window())
{
    // Comes last: from here on another thread uses the members.
    selection_.Serve([this](const XEvent& request) { Save(request); });
}

TClipboardManager::~TClipboardManager()
{
    // Joins the server's thread first, since a Save still under way could replace held_ while it
    // is destroyed.
    selection_.Stop();
    held_.reset();
}

std::optional<std::string> TClipboardManager::Saved()
{
    std::lock_guard<std::mutex> hold(heldLock_);
    return saved_;
}

// The CLIPBOARD's text from its owner, asked as any program pastes.
std::optional<std::string> TClipboardManager::FetchText(unsigned long requestTime)
{
    Atom clipboard = XInternAtom(x_, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
    Atom into = XInternAtom(x_, "PADWRIGHT_SAVED", False);
    XConvertSelection(x_, clipboard, utf8, into, window_, requestTime);
    XFlush(x_);
    const auto end = std::chrono::steady_clock::now() + HandOverTimeout;
    XEvent reply;
    // Takes just the SelectionNotify for our window off the queue; requests that arrive meanwhile
    // stay there for the server's loop.
    while (!XCheckTypedWindowEvent(x_, window_, SelectionNotify, &reply)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd fd = {ConnectionNumber(x_), POLLIN, 0};
        // Sleeps at most 100 ms before looking at the queue again, and less near the end: with 40
        // ms left it waits 40.
        poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 100)));
    }
    // The owner refused, or there is none.
    if (reply.xselection.property == None)
        return std::nullopt;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    // The length counts 32-bit units, so up to 4 MiB is read. True deletes the property once it is
    // read to its end.
    if (XGetWindowProperty(x_, window_, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        text = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

void TClipboardManager::Save(const XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    Atom property = request.property != None ? request.property : request.target;
    if (request.target == XInternAtom(x_, "SAVE_TARGETS", False)) {
        ++saveRequests_;
        std::optional<std::string> text = FetchText(request.time);
        if (text) {
            std::lock_guard<std::mutex> hold(heldLock_);
            held_.reset();
            // The CLIPBOARD is taken over before the reply goes out, because the requestor may
            // exit as soon as it has the answer.
            held_ = std::make_unique<TClipboardOwner>(display_, *text);
            saved_ = text;
        } else {
            property = None;
        }
    } else {
        property = None;  // nothing else is asked of a manager
    }
    selection_.Reply(event, property);
}
