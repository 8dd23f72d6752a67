// A private X display for the tests: Xvfb on a free display number, with
// openbox managing its windows as a user's desktop would.
#pragma once

#include "session/child_process.h"

#include <filesystem>
#include <memory>
#include <string>

struct TDisplaySettings {
    int PixelsPerInch = 96;  // as the X server reports it
    int Width = 1024, Height = 768;
    // X resources merged into the display's database (xrdb) before anything
    // starts, as a desktop publishes its settings: "Xft.dpi: 192".
    std::string Resources;
    // Settings that an XSETTINGS manager (xsettingsd) publishes on the
    // display, as the desktops' settings daemons do, one a line:
    // "Gdk/WindowScalingFactor 2". Empty: no manager runs.
    std::string XSettings;
    // Openbox frames the windows, as it does by default. Its title bars'
    // font follows the server's pixels per inch: where the server claims
    // thousands, a title bar would fill the screen (and openbox divides by
    // zero drawing the icon in it), so the windows go without frames.
    bool Frames = true;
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
    void StartSettingsManager(const std::string& settings);
    void LeaveFramesOut();

    std::filesystem::path home_;  // openbox's settings and cache: the defaults
    std::unique_ptr<TChildProcess> xvfb_;
    std::unique_ptr<TChildProcess> openbox_;
    std::unique_ptr<TChildProcess> xsettingsd_;
    std::string display_;
};
