// Windows: a handle with share mode 0, as the emulator's loader holds it.
#include "held_open.h"

#include <windows.h>

#include <stdexcept>

struct THeldOpen::Holder {
    HANDLE file;
};

THeldOpen::THeldOpen(const std::string& file)
    : holder_(new Holder{CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)})
{
    if (holder_->file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + file);
}

THeldOpen::~THeldOpen() { CloseHandle(holder_->file); }
