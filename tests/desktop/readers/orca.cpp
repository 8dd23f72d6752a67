#include "readers/orca.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

const TSeconds StartTimeout = 60s;

// The utterance of a line "... SPEECH OUTPUT: 'TEXT'{VOICE}" (or "' {VOICE}",
// or without a voice).
std::optional<std::string> Utterance(const std::string& line)
{
    static const std::string mark = "SPEECH OUTPUT: '";
    const std::size_t at = line.find(mark);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + mark.size();
    // The closing quote is looked for backwards from the voice's brace, so apostrophes in the text
    // survive: 'it's on' {VOICE} gives "it's on".
    const std::size_t voice = line.find('{', start);
    const std::size_t end = line.rfind('\'', voice == std::string::npos ? std::string::npos : voice);
    // Without a closing quote, rfind can land on the mark's own quote at start - 1; such a line
    // holds no utterance.
    if (end == std::string::npos || end < start)
        return std::nullopt;
    return line.substr(start, end - start);
}

void Fail(const char* call)
{
    throw std::runtime_error(std::string(call) + ": " + std::strerror(errno));
}

}  // namespace

TOrca::TOrca(const TSessionBus& bus, const std::map<std::string, std::string>& display)
    : terminal_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0)
        Fail("posix_openpt");
    const std::string logPath = ptsname(terminal_);
    logSide_ = open(logPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (logSide_ < 0)
        Fail("open the log's terminal");
    // Lines as Orca writes them: no carriage returns added, nothing echoed.
    termios raw{};
    tcgetattr(logSide_, &raw);
    cfmakeraw(&raw);
    tcsetattr(logSide_, TCSANOW, &raw);
    lastWrite_ = std::chrono::steady_clock::now();
    reader_ = std::thread([this] { Read(); });

    const fs::path home = home_.Path();
    std::map<std::string, std::string> environment = bus.Environment();
    environment.insert(display.begin(), display.end());
    // Its settings, caches and desktop settings its own: nothing of the
    // user's is read or changed. Its words in English.
    environment["HOME"] = home.string();
    environment["XDG_CONFIG_HOME"] = (home / "config").string();
    environment["XDG_DATA_HOME"] = (home / "data").string();
    environment["XDG_CACHE_HOME"] = (home / "cache").string();
    environment["GSETTINGS_BACKEND"] = "memory";
    environment["LC_ALL"] = "C.UTF-8";
    // No speech synthesis: the speech server that Orca asks to start
    // refuses to (its settings say so), and Orca goes on without one,
    // logging every utterance. No braille display: not even the user's.
    fs::create_directories(home / "config" / "speech-dispatcher");
    std::ofstream(home / "config" / "speech-dispatcher" / "speechd.conf") << "DisableAutoSpawn\n";
    TLaunch launch{{"/usr/bin/orca", "--user-prefs", (home / "orca").string(), "--debug-file", logPath,
                    "--disable", "braille"},
                   environment,
                   home,
                   -1};
    launch.ErrorFile = home / "standard-error";
    launch.Unset = TSessionBus::Foreign();
    for (const char* name : {"LANGUAGE", "SPEECHD_ADDRESS", "SPEECHD_HOST", "SPEECHD_PORT", "SPEECHD_SOCKET"})
        launch.Unset.emplace_back(name);
    orca_ = std::make_unique<TChildProcess>(launch);
}

void TOrca::WaitUntilStarted()
{
    bool started = WaitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(mutex_);
            // An Orca that has ended stops the wait too, so that it is reported at once and not
            // after the full timeout.
            return log_.find("ORCA: Starting registry") != std::string::npos || !orca_->Running();
        },
        StartTimeout);
    // LogTail locks mutex_ itself, so it must be called without the lock held, as here.
    ASSERT_TRUE(orca_->Running()) << "Orca ended at start, exit code " << *orca_->WaitForExit(0s) << ":\n"
                                  << LogTail();
    ASSERT_TRUE(started) << "Orca did not start:\n" << LogTail();
}

TOrca::~TOrca()
{
    // The order matters: Orca is stopped first, then the reader is told to finish and joined, and
    // only then are the descriptors closed, since the thread polls terminal_ until it returns.
    if (orca_)
        orca_->Stop(5s);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reading_ = false;
    }
    reader_.join();
    close(logSide_);
    close(terminal_);
}

void TOrca::Read()
{
    // Lives across reads, so an utterance split between two chunks is put together again. log_
    // takes each byte at once, but spoken_ grows only when a line is complete.
    std::string line;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!reading_)
                return;
        }
        pollfd ready{terminal_, POLLIN, 0};
        // The 20 ms limit brings the loop back to reading_ even when the log is silent, so the
        // join in the destructor is short. The lock is not held while waiting.
        if (poll(&ready, 1, 20) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = read(terminal_, chunk, sizeof chunk);
        if (got <= 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        lastWrite_ = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < got; ++i) {
            log_ += chunk[i];
            if (chunk[i] != '\n') {
                line += chunk[i];
                continue;
            }
            if (std::optional<std::string> said = Utterance(line))
                spoken_.push_back(*said);
            line.clear();
        }
    }
}

std::vector<std::string> TOrca::Spoken()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return spoken_;
}

std::vector<std::string> TOrca::SpokenAfter(std::size_t from, std::size_t atLeast, std::chrono::milliseconds still,
                                            TSeconds timeout)
{
    WaitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(mutex_);
            // With `from` 3 and `atLeast` 2, five utterances must be there and the log must have
            // been quiet for `still`.
            return spoken_.size() >= from + atLeast && std::chrono::steady_clock::now() - lastWrite_ >= still;
        },
        timeout);
    std::lock_guard<std::mutex> lock(mutex_);
    // After a timeout there may be fewer than `from` utterances; min then makes the result empty
    // instead of starting past the end.
    return {spoken_.begin() + static_cast<std::ptrdiff_t>(std::min(from, spoken_.size())), spoken_.end()};
}

std::optional<int> TOrca::End(const std::function<void()>& wake, std::chrono::milliseconds still,
                              TSeconds timeout)
{
    // Not while it writes its log: its handler would run inside a write to
    // the log blocked on a full terminal, its own first line would be a
    // write into that write, refused (Orca 43 logs "Exception when trying
    // to write text"), and the signal would be lost.
    WaitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(mutex_);
            return std::chrono::steady_clock::now() - lastWrite_ >= still;
        },
        timeout);
    kill(orca_->Pid(), SIGTERM);
    // Woken again while it runs: under load, one event may come while it
    // is still in a call of its own, before Python sees the signal.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do
        wake();
    while (!orca_->WaitForExit(5s) && std::chrono::steady_clock::now() < deadline);
    return orca_->WaitForExit(0s);
}

void TOrca::Kill() { orca_->KillGroup(); }

std::string TOrca::Errors() const { return ReadAll(home_.Path() / "standard-error"); }

std::string TOrca::LogTail()
{
    const std::size_t tail = 6000;
    std::string errors = Errors();
    std::lock_guard<std::mutex> lock(mutex_);
    return (log_.size() <= tail ? log_ : "..." + log_.substr(log_.size() - tail)) + "\n--- standard error:\n" +
           errors;
}
