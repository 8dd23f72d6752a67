// Windows: the program's import table entries of the file functions are
// pointed here once; the originals are called through the saved pointers.
#include "faults.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace {

// Null until Redirect fills them; the functions below call through them, so they are reached only
// by way of a redirected entry.
decltype(&ReadFile) realReadFile;
decltype(&WriteFile) realWriteFile;
decltype(&FlushFileBuffers) realFlushFileBuffers;
decltype(&CloseHandle) realCloseHandle;

std::intptr_t Number(HANDLE file) { return reinterpret_cast<std::intptr_t>(file); }

BOOL WINAPI FaultyReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED at)
{
    // Only a read that gives its position is reported. A plain read of some other file would
    // otherwise be taken as the first one and make that file the target.
    if (at && FailsNow(TFileCall::Read, Number(file))) {
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    return realReadFile(file, buffer, count, read, at);
}

BOOL WINAPI FaultyWriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written,
                            LPOVERLAPPED at)
{
    if (FailsNow(TFileCall::Write, Number(file))) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return realWriteFile(file, buffer, count, written, at);
}

BOOL WINAPI FaultyFlushFileBuffers(HANDLE file)
{
    if (FailsNow(TFileCall::Flush, Number(file))) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return realFlushFileBuffers(file);
}

BOOL WINAPI FaultyCloseHandle(HANDLE file)
{
    // Asked before the real close, while the number still belongs to this file. Once closed, the
    // system may hand the same number to another one.
    bool fails = FailsNow(TFileCall::Close, Number(file));
    BOOL closed = realCloseHandle(file);
    if (fails) {
        // Set after the real close, which could otherwise overwrite the error the caller is to
        // see.
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return closed;
}

// Points the import table entries of kernel32's `name` at `replacement`,
// and keeps the original in `original`.
template <typename F>
void Redirect(const char* name, F replacement, F& original)
{
    // The module of the program itself: calls that other DLLs make through their own import tables
    // are not redirected.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; library->Name; ++library) {
        if (_stricmp(reinterpret_cast<char*>(base + library->Name), "kernel32.dll") != 0)
            continue;
        // Two lists that run in step: the first still holds the names after loading, the second
        // the addresses the program calls through. Both end with a zero entry.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++entries) {
            // An import by ordinal carries a number in place of a name's offset, so it must be
            // skipped before the offset is followed.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char*>(byName->Name), name) != 0)
                continue;
            DWORD protection;
            // The table may be read-only once loaded, so it is opened for the one write and then
            // given its former protection back.
            VirtualProtect(&entries->u1.Function, sizeof entries->u1.Function, PAGE_READWRITE, &protection);
            // Saved before the entry changes, or the replacement would have nothing to call.
            original = reinterpret_cast<F>(entries->u1.Function);
            entries->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&entries->u1.Function, sizeof entries->u1.Function, protection, &protection);
        }
    }
}

}  // namespace

void InterceptFileCalls()
{
    // Run once per program. A second pass would save the replacements as the originals, and each
    // would then call itself without end.
    static const bool redirected = [] {
        Redirect("ReadFile", &FaultyReadFile, realReadFile);
        Redirect("WriteFile", &FaultyWriteFile, realWriteFile);
        Redirect("FlushFileBuffers", &FaultyFlushFileBuffers, realFlushFileBuffers);
        Redirect("CloseHandle", &FaultyCloseHandle, realCloseHandle);
        // A function that was not found left its pointer null.
        return realReadFile && realWriteFile && realFlushFileBuffers && realCloseHandle;
    }();
    if (!redirected)
        throw std::runtime_error("the file functions are not in the import table");
}
