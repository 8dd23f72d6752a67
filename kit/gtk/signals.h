// Where GTK calls the program: every signal is connected through Connect,
// whose handler lets no exception unwind into GTK's C code that called it.
// A failure is shown as every other, by the application object.
#pragma once

#include "kit/application.h"

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

template <typename Signature>
struct TSignalHandler;

// A handler of a signal whose C handler is `R (Instance*, Args..., gpointer)`.
template <typename R, typename Instance, typename... Args>
struct TSignalHandler<R(Instance*, Args...)> {
    std::function<R(Instance*, Args...)> Run;

    static R Call(Instance* instance, Args... args, gpointer self)
    {
        try {
            return static_cast<TSignalHandler*>(self)->Run(instance, args...);
        } catch (const std::exception& failure) {
            Application->HandleException(failure);
        }
        // An event whose handler failed counts as handled.
        if constexpr (!std::is_void_v<R>)
            return R(TRUE);
    }

    static void Free(gpointer self, GClosure* /*closure*/) { delete static_cast<TSignalHandler*>(self); }
};

// Runs `handler` on `signal` of `instance` for as long as the instance
// lives: before the signal's own class handler, or after it with
// G_CONNECT_AFTER. `Signature` is the C handler's without its user data:
// gboolean(GtkWidget*, GdkEventKey*).
template <typename Signature, typename Handler>
gulong Connect(gpointer instance, const char* signal, Handler&& handler, GConnectFlags flags = GConnectFlags{})
{
    using THandler = TSignalHandler<Signature>;
    auto* self = new THandler{std::forward<Handler>(handler)};
    return g_signal_connect_data(instance, signal, G_CALLBACK(&THandler::Call), self, &THandler::Free, flags);
}

// Runs `work` with the handler `id` of `instance` blocked: a change that
// the program makes itself, which that handler must not see.
template <typename Work>
void WithoutHandler(gpointer instance, gulong id, Work&& work)
{
    g_signal_handler_block(instance, id);
    std::forward<Work>(work)();
    g_signal_handler_unblock(instance, id);
}
