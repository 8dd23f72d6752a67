// A file opened for patching in place: for reading and writing, never
// created, never truncated, and shared with nobody while it is open. Or
// opened only to be read, with nothing locked, beside whoever holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// fmOpenReadWrite: to patch it, shared with nobody; fmOpenRead: to read it
// alone, shared with everyone (a running program, another patcher), and
// every write to it fails.
enum TFileMode { fmOpenReadWrite, fmOpenRead };

class TFileStream {
public:
    // Opens the existing file `fileName` (relative names are taken against
    // the working directory). Raises EFOpenError when the file is missing
    // or is not a plain file; for fmOpenReadWrite also when it may not be
    // both read and written, or is open elsewhere.
    explicit TFileStream(const std::string& fileName, TFileMode mode = fmOpenReadWrite);
    ~TFileStream();  // closes the file, if Close() has not, without checks

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // The file's length when it was opened.
    std::int64_t Size() const { return size_; }

    // Reads `count` bytes at `offset` into `buffer`, in one positioned
    // read. Raises EFReadError when fewer arrive.
    void ReadAt(std::uint32_t offset, std::uint8_t* buffer, std::size_t count);

    // Writes one byte at `offset`, in one positioned write. Raises
    // EFWriteError when the byte does not get written.
    void WriteByteAt(std::uint32_t offset, std::uint8_t value);

    // Sends what was written to the storage and waits for it. Raises
    // EFWriteError if the storage reports a failure.
    void Flush();

    // Closes the file; raises EFWriteError if the system reports a failure.
    void Close();

private:
    std::string fileName_;
    std::intptr_t handle_;
    std::int64_t size_ = 0;
};
