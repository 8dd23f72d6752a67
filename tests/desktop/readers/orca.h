// Orca, the screen reader of GNOME and of most Linux desktops (Debian's
// orca), run as its user runs it:
// - on the session bus of a display of the tests' own, where it meets the
//   programs through AT-SPI;
// - with a settings folder of its own and no speech synthesis.
// What it would say is read from its debug log (--debug-file): each line
// "SPEECH OUTPUT: '...'" holds an utterance. The log is a terminal of the
// test's, so that Orca's Python writes it line by line (into a file it
// would keep lines back).
#pragma once

#include "session/child_process.h"
#include "session/session_bus.h"

#include "support/target_file.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TOrca {
public:
    // Starts it on `bus` and a display: `display` gives DISPLAY or
    // WAYLAND_DISPLAY, with its value; the other one is left out.
    TOrca(const TSessionBus& bus, const std::map<std::string, std::string>& display);
    ~TOrca();  // ends it if it still runs, without checks
    TOrca(const TOrca&) = delete;
    TOrca& operator=(const TOrca&) = delete;

    // Until it has begun to take AT-SPI's events; check
    // ::testing::Test::HasFatalFailure() after.
    void WaitUntilStarted();
    // Every utterance so far, in order.
    std::vector<std::string> Spoken();
    // The utterances after the first `from`, once Orca has said `atLeast`
    // more and its log has then been `still` (it writes a dozen lines for
    // each event it takes, so a still log is an Orca that waits); what
    // there is after `timeout`.
    std::vector<std::string> SpokenAfter(std::size_t from, std::size_t atLeast, std::chrono::milliseconds still,
                                         TSeconds timeout);
    // Ends it as a desktop session does (SIGTERM), once its log has been
    // `still`; its exit code, nothing if it did not end. Orca's Python
    // takes the signal at the next event that it hears of, which `wake` is
    // to cause. Orca ends cleanly only where it has a script active: end it
    // while a window of a program has the focus and Orca has presented it.
    std::optional<int> End(const std::function<void()>& wake, std::chrono::milliseconds still, TSeconds timeout);
    // Ends it as a crash does (SIGKILL): it leaves the bus without a word.
    void Kill();
    // Its exit code once it has ended on its own; nothing if it still runs
    // after `timeout`.
    std::optional<int> WaitForExit(TSeconds timeout) { return orca_->WaitForExit(timeout); }
    // What it wrote to standard error (Python's reports of exceptions).
    std::string Errors() const;
    // The end of its log, and its standard error, for messages.
    std::string LogTail();

private:
    void Read();

    TScratchDir home_;
    int terminal_ = -1;  // the log's terminal, our side
    int logSide_ = -1;   // Orca's side, kept open so that ours always reads
    std::unique_ptr<TChildProcess> orca_;
    std::mutex mutex_;  // guards what the reader fills
    std::string log_;
    std::vector<std::string> spoken_;
    std::chrono::steady_clock::time_point lastWrite_;
    bool reading_ = true;
    std::thread reader_;
};
