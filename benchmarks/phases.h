// The phases of a Windows program's start, measured inside the process:
// with PADWRIGHT_PHASES defined, Phase(name) notes the milliseconds since
// the process was created and the working set in KiB, and PhasesDone(),
// once the window's first paint is out and its queue is empty, prints every
// phase on one line of standard output ("entry=41.20,2112 class=44.01,2380
// ...") and says to end. Without it both cost nothing, so the floor that
// ./bench times is the plain program.
#pragma once

#include <windows.h>

#ifdef PADWRIGHT_PHASES

#include <psapi.h>

#include <cstdio>
#include <cstring>

namespace phases {

inline double Milliseconds(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0;
}

// Since the process was created, as the system counts it.
inline double Now()
{
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    return Milliseconds(now) - Milliseconds(created);
}

inline unsigned long WorkingSetKiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<unsigned long>(counters.WorkingSetSize / 1024);
}

inline char Line[1024];
inline int Used = 0;

}  // namespace phases

inline void Phase(const char* name)
{
    using namespace phases;
    if (Used < static_cast<int>(sizeof Line))
        Used += std::snprintf(Line + Used, sizeof Line - Used, "%s%s=%.2f,%lu", Used ? " " : "",
                              name, Now(), WorkingSetKiB());
}

// After the window has shown: drains what is queued (the paints, the
// activation), then reports. True when the program should end.
inline bool PhasesDone()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    GdiFlush();
    Phase("painted");
    std::printf("%s\n", phases::Line);
    std::fflush(stdout);
    return true;
}

// Whether the command line names `piece`: the floor's phase build adds
// that piece of the forms layer's way of doing things (see direct_win32.cpp).
inline bool With(const char* piece)
{
    const char* line = GetCommandLineA();
    const std::size_t length = std::strlen(piece);
    for (const char* at = std::strstr(line, piece); at; at = std::strstr(at + 1, piece))
        if (at > line && at[-1] == ' ' && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

#else

constexpr bool With(const char*) { return false; }
inline void Phase(const char*) {}
inline bool PhasesDone() { return false; }

#endif
