// What a program that owns an X selection does for it, on a connection of
// its own: a window that owns the selection, and a thread that hands each
// request for it to an answer until stopped. Closing the connection, as it
// goes, gives the selection up with the window.
#pragma once

#include "session/x_desktop.h"

#include <functional>
#include <string>
#include <thread>

class TSelectionServer {
public:
    TSelectionServer(const std::string& display, const char* selection);
    ~TSelectionServer();
    TSelectionServer(const TSelectionServer&) = delete;
    TSelectionServer& operator=(const TSelectionServer&) = delete;

    _XDisplay* Display() const { return x_; }
    TWindow Window() const { return window_; }
    // Answers each request for the selection on a thread of its own.
    void Serve(std::function<void(const union _XEvent&)> answer);
    // Ends that thread; its owner's destructor stops it before the state
    // that the answers use goes.
    void Stop();
    // Tells the requestor of `request` that its answer is in `property`
    // (None: refused), and waits until the server has it, so that what a
    // test does next reaches the requestor after it.
    void Reply(const union _XEvent& request, unsigned long property) const;

private:
    void Loop();

    _XDisplay* x_;
    TWindow window_ = NoWindow;
    int stop_[2] = {-1, -1};
    std::function<void(const union _XEvent&)> answer_;
    std::thread server_;
};
