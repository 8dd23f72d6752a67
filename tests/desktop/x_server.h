// A private X display for the tests: Xvfb on a free display number, with
// openbox managing its windows as a user's desktop would.
#pragma once

#include "child_process.h"

#include <filesystem>
#include <memory>
#include <string>

class TXServer {
public:
    explicit TXServer(int pixelsPerInch, int width = 1024, int height = 768);
    ~TXServer();  // ends openbox and the server
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    const std::string& Display() const { return display_; }  // ":N"

private:
    std::filesystem::path home_;  // openbox's settings and cache: the defaults
    std::unique_ptr<TChildProcess> xvfb_;
    std::unique_ptr<TChildProcess> openbox_;
    std::string display_;
};
