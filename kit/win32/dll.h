// Functions of system DLLs that the program loads itself, only when they
// are needed, rather than links.
#pragma once

#include <windows.h>

// A function of `dll`, looked up by name; nullptr where the DLL or the
// function is missing. Through a pointer to a function of no arguments,
// which any other may be cast from and to.
template <typename T>
T DllFunction(HMODULE dll, const char* name)
{
    FARPROC found = dll ? GetProcAddress(dll, name) : nullptr;
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(found));
}
