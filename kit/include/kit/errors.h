// Failures of the program: exceptions that carry a message text and nothing
// else. Code below the application object lets them pass; the application
// object shows each one that escapes an event handler.
//
// What a program may catch: these classes, std::bad_alloc, and
// std::exception. The C++ library's other failures (std::stoi's
// std::invalid_argument, std::map::at's std::out_of_range, std::bad_cast,
// ...) reach a Windows program as a plain std::exception with the
// library's text, from its trimmed runtime (runtime/): a catch of their own
// class works on Linux and never fires there. The Windows test programs
// link that runtime too, so a test of such a catch fails there
// (tests/kit/library_failures_test.cpp).
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

// Its message is its own string, not std::runtime_error's: that one is kept
// in the library's older string type, whose code would be a sixth of the
// Windows program.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    std::string Message() const { return message_; }

private:
    std::string message_;
};

// A file could not be opened.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(std::string_view fileName);
};

// A file was opened, but reading it failed.
class EFReadError : public Exception {
public:
    explicit EFReadError(std::string_view fileName);
};

// A file was opened, but a write to it (or its flush, or its close) failed.
class EFWriteError : public Exception {
public:
    explicit EFWriteError(std::string_view fileName);
};

// A folder could not be made the working directory.
class EFolderError : public Exception {
public:
    explicit EFolderError(std::string_view folderName);
};

// Standard output took a line in part or not at all.
class EOutputError : public Exception {
public:
    EOutputError();
};

// An edit box holds text that has no bytes of the code page, named after
// the label that names the box.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view boxName);
};

// Puts `arg` in place of the first "%s" of `pattern`.
std::string Format(std::string_view pattern, std::string_view arg);
