// Waiting for something another process does: poll until it holds or the
// time is up. Waits are generous; a test never passes because time ran out.
#pragma once

#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using TSeconds = std::chrono::duration<double>;

// Whether `holds()` became true within `timeout`.
template <typename TPredicate>
bool WaitUntil(TPredicate holds, TSeconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (holds())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}
