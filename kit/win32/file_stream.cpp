// Windows file stream: one CreateFile with share mode 0, so that nobody else
// may open the file while we hold it, and the open fails while anyone does
// (the running emulator, say). A reader shares everything, and asks only
// to read.
#include "kit/file_stream.h"

#include "kit/errors.h"
#include "wide.h"

#include <windows.h>

namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Windows refuses a read-only file for writing; Wine run as root does not,
// so the attribute is checked as well.
bool IsReadOnly(const BY_HANDLE_FILE_INFORMATION& info)
{
    return (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode)
    : fileName_(fileName), handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))
{
    const bool patch = mode == fmOpenReadWrite;
    // By its wide name: the working directory may be deeper than MAX_PATH.
    HANDLE file = CreateFileW(WideFromAnsi(fileName).data(),
                              patch ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                              patch ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw EFOpenError(fileName);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) || (patch && IsReadOnly(info))) {
        CloseHandle(file);
        throw EFOpenError(fileName);
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

TFileStream::~TFileStream()
{
    if (AsHandle(handle_) != INVALID_HANDLE_VALUE)
        CloseHandle(AsHandle(handle_));
}

void TFileStream::ReadAt(std::uint32_t offset, std::uint8_t* buffer, std::size_t count)
{
    OVERLAPPED at = {};
    at.Offset = offset;
    DWORD read = 0;
    if (!ReadFile(AsHandle(handle_), buffer, static_cast<DWORD>(count), &read, &at) || read != count)
        throw EFReadError(fileName_);
}

void TFileStream::WriteByteAt(std::uint32_t offset, std::uint8_t value)
{
    OVERLAPPED at = {};
    at.Offset = offset;
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle_), &value, 1, &written, &at) || written != 1)
        throw EFWriteError(fileName_);
}

void TFileStream::Flush()
{
    if (!FlushFileBuffers(AsHandle(handle_)))
        throw EFWriteError(fileName_);
}

void TFileStream::Close()
{
    HANDLE file = AsHandle(handle_);
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    if (!CloseHandle(file))
        throw EFWriteError(fileName_);
}
