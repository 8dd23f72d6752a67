// Linux: makes every file look as if it were on a file system of the given
// type that withholds write leases, as NFSv4 does without a delegation and
// CIFS without a caching lease: F_SETLEASE for writing is refused with
// EAGAIN, and fstatfs names that type. The test program is linked with
// --wrap for both calls, so the file stream's calls come here first.
#pragma once

class TLeasesWithheld {
public:
    explicit TLeasesWithheld(long fileSystemType);
    ~TLeasesWithheld();
    TLeasesWithheld(const TLeasesWithheld&) = delete;
    TLeasesWithheld& operator=(const TLeasesWithheld&) = delete;
};
