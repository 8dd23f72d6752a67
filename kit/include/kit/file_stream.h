// A file opened for patching in place: write only, never created, never
// truncated, and shared with nobody while it is open.
#pragma once

#include <cstdint>
#include <string>

class TFileStream {
public:
    // Opens the existing file `fileName` (relative names are taken against
    // the working directory). Raises EFOpenError when the file is missing,
    // is not a plain file, is read-only, or is open elsewhere.
    explicit TFileStream(const std::string& fileName);
    ~TFileStream();  // closes the file, if Close() has not

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // The file's length when it was opened.
    std::int64_t Size() const { return size_; }

    // Writes one byte at `offset`, in one positioned write. Raises
    // EFWriteError when the byte does not get written.
    void WriteByteAt(std::uint32_t offset, std::uint8_t value);

    // Closes the file; raises EFWriteError if the system reports a failure.
    void Close();

private:
    std::string fileName_;
    std::intptr_t handle_;
    std::int64_t size_ = 0;
};
