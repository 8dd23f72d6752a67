// Holds a file open elsewhere for as long as the object lives, the way a
// running emulator would.
#pragma once

#include <memory>
#include <string>

class THeldOpen {
public:
    explicit THeldOpen(const std::string& file);
    ~THeldOpen();
    THeldOpen(const THeldOpen&) = delete;
    THeldOpen& operator=(const THeldOpen&) = delete;

private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
};
