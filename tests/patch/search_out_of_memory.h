// Linux: memory that runs out in the middle of the search for the file's
// holders. The test program is linked with --wrap for readdir and fgets
// (and fgets's _FORTIFY_SOURCE form), the calls that each loop of the
// search makes: while the object lives, the n-th of them from its making
// throws std::bad_alloc instead, as an allocation in that loop would.
#pragma once

class TSearchOutOfMemory {
public:
    explicit TSearchOutOfMemory(long nth);
    ~TSearchOutOfMemory();
    TSearchOutOfMemory(const TSearchOutOfMemory&) = delete;
    TSearchOutOfMemory& operator=(const TSearchOutOfMemory&) = delete;
};
