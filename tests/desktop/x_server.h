// A private X display for the tests: Xvfb on a free display number, with
// openbox managing its windows as a user's desktop would.
#pragma once

#include "child_process.h"

#include <filesystem>
#include <memory>
#include <string>

struct TDisplaySettings {
    int PixelsPerInch = 96;  // as the X server reports it
    int Width = 1024, Height = 768;
    // X resources merged into the display's database (xrdb) before anything
    // starts, as a desktop publishes its settings: "Xft.dpi: 192".
    std::string Resources;
};

class TXServer {
public:
    explicit TXServer(const TDisplaySettings& settings);
    ~TXServer();  // ends openbox and the server
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    const std::string& Display() const { return display_; }  // ":N"

private:
    void MergeResources(const std::string& resources);

    std::filesystem::path home_;  // openbox's settings and cache: the defaults
    std::unique_ptr<TChildProcess> xvfb_;
    std::unique_ptr<TChildProcess> openbox_;
    std::string display_;
};
