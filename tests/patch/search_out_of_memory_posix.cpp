/*
 * Wrappers that the linker puts in front of the real calls: each passes through CountCall, which
 * either throws or lets the call go on. One counter serves all three, so directory reads and line
 * reads count together.
 */
#include "search_out_of_memory.h"

#include <dirent.h>

#include <cstddef>
#include <cstdio>
#include <new>

namespace {

long calls = 0;
long failing = 0;  // the call that throws; 0: none

void CountCall()
{
    // Counting goes on past the failing call, so one throws: with 3, calls 1, 2 and 4 pass.
    if (failing != 0 && ++calls == failing)
        throw std::bad_alloc();
}

}  // namespace

TSearchOutOfMemory::TSearchOutOfMemory(long nth)
{
    calls = 0;
    failing = nth;
}

TSearchOutOfMemory::~TSearchOutOfMemory() { failing = 0; }

extern "C" {

dirent* __real_readdir(DIR* dir);
char* __real_fgets(char* buffer, int size, std::FILE* file);
// fgets as _FORTIFY_SOURCE calls it.
char* __real___fgets_chk(char* buffer, std::size_t room, int size, std::FILE* file);

dirent* __wrap_readdir(DIR* dir)
{
    CountCall();
    return __real_readdir(dir);
}

char* __wrap_fgets(char* buffer, int size, std::FILE* file)
{
    CountCall();
    return __real_fgets(buffer, size, file);
}

char* __wrap___fgets_chk(char* buffer, std::size_t room, int size, std::FILE* file)
{
    CountCall();
    return __real___fgets_chk(buffer, room, size, file);
}

}  // extern "C"
