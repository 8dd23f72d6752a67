/*
 * Forks and execs a program as the leader of its own process group, tracks its end and collects
 * its output. The constructor lays out arguments and environment before the fork, the child sets
 * itself up in BecomeChild, and the parent keeps the pid and the pipe's read end. A child can be
 * reaped just once, so its status goes through Reap into exit_, and a set exit_ stops further
 * waits and signals. RunToEnd combines these for a program that runs to completion.
 */
#include "session/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// `unset` filters just what we inherit, so a name in both lists is still set. Inherited entries
// that `extra` names are dropped first: ours LANG=C with LANG=de in `extra` gives the single entry
// LANG=de.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra,
                                           const std::vector<std::string>& unset)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        std::string line = *entry;
        std::string name = line.substr(0, line.find('='));
        if (!extra.count(name) && std::find(unset.begin(), unset.end(), name) == unset.end())
            merged.push_back(line);
    }
    for (const auto& [name, value] : extra)
        merged.emplace_back(name).append("=").append(value);
    return merged;
}

// The pointers lead into `strings`, which must stay alive and unchanged until exec. execve needs
// the closing null to find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeChild(pid_t parent, char** argv, char** envp, const char* cwd, int output,
                              int errors, const TLaunch& launch)
{
    setpgid(0, 0);
    // Its own group keeps it from our group's signals, so it must not
    // outlive a test that dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would come; a
    // different parent pid shows that.
    if (getppid() != parent)
        _exit(125);
    signal(SIGPIPE, SIG_DFL);
    int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    // With a standard stream closed at the start, open may return 0, 1 or 2, and closing that
    // would undo the setup.
    if (null > STDERR_FILENO)
        close(null);
    // dup2 leaves close-on-exec off on the copy, so the stream survives exec while the original
    // descriptor closes.
    if (output >= 0)
        dup2(output, STDOUT_FILENO);
    if (errors >= 0)
        dup2(errors, STDERR_FILENO);
    // Comes after the error file's dup2, so that ErrorsToOutput wins where both are set.
    if (output >= 0 && launch.ErrorsToOutput)
        dup2(output, STDERR_FILENO);
    if (launch.ExtraFd >= 0)
        fcntl(launch.ExtraFd, F_SETFD, 0);
    // What the program makes of SIGXFSZ is its own, unless told otherwise.
    signal(SIGXFSZ, launch.IgnoresFileSizeSignal ? SIG_IGN : SIG_DFL);
    if (launch.FileSizeLimit) {
        rlimit limit = {launch.FileSizeLimit, launch.FileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(124);
    }
    if (cwd && chdir(cwd) != 0)
        _exit(126);
    // There is no PATH search, and a relative program path is taken from the new working
    // directory. Failures here reach the parent as plain exit codes, 124 to 127.
    execve(argv[0], argv, envp);
    _exit(127);
}

}  // namespace

TChildProcess::TChildProcess(const TLaunch& launch, bool captureOutput)
{
    if (launch.Command.empty())
        throw std::runtime_error("no program to start");
    // Laid out before the fork, because the child must not allocate.
    std::vector<std::string> args = launch.Command;
    std::vector<std::string> env = MergedEnvironment(launch.Environment, launch.Unset);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    std::string cwd = launch.WorkingDirectory.string();

    int pipeFds[2] = {-1, -1};
    if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    int errors = -1;
    if (!launch.ErrorFile.empty()) {
        errors = open(launch.ErrorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (errors < 0)
            throw std::runtime_error("cannot open " + launch.ErrorFile.string() + ": " +
                                     std::strerror(errno));
    }
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
    if (pid_ == 0)
        BecomeChild(parent, argv.data(), envp.data(), cwd.empty() ? nullptr : cwd.c_str(), pipeFds[1],
                    errors, launch);
    if (errors >= 0)
        close(errors);
    // Also here, so that the group exists before anyone signals it.
    setpgid(pid_, pid_);
    if (captureOutput) {
        // While we held the write end too, reading could never come to the end of the file.
        // Non-blocking mode applies to our end alone; the child's writes still block on a full
        // pipe.
        close(pipeFds[1]);
        output_ = pipeFds[0];
        fcntl(output_, F_SETFL, O_NONBLOCK);
    }
}

TChildProcess::~TChildProcess()
{
    // A program that ended may leave helpers behind on purpose (Wine's
    // desktop process serves the next program); those end with their server.
    KillGroup();
    if (output_ >= 0)
        close(output_);
}

void TChildProcess::Reap(int status)
{
    // A program that exits with 3 gives 3; one ended by SIGKILL (9) gives 137.
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool TChildProcess::Running()
{
    if (exit_)
        return false;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the program runs, so this is a poll that reaps as soon
    // as it can.
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        Reap(status);
    return !exit_;
}

std::optional<int> TChildProcess::WaitForExit(TSeconds timeout)
{
    WaitUntil([this] { return !Running(); }, timeout);
    return exit_;
}

void TChildProcess::KillGroup()
{
    // Only while the leader is not reaped: until then its number cannot
    // name anyone else's group.
    if (pid_ <= 0 || exit_)
        return;
    kill(-pid_, SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_)
        Reap(status);
}

void TChildProcess::Stop(TSeconds grace)
{
    if (pid_ > 0 && !exit_) {
        kill(-pid_, SIGTERM);
        WaitForExit(grace);
    }
    KillGroup();
}

std::string TChildProcess::ReadOutput()
{
    std::string text;
    char buffer[4096];
    for (;;) {
        // Both the end of the file (0) and an empty pipe (-1) end the loop, so this returns what
        // is there now without waiting for more.
        ssize_t n = output_ >= 0 ? read(output_, buffer, sizeof buffer) : 0;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

TRunResult RunToEnd(const TLaunch& launch, TSeconds timeout)
{
    TChildProcess child(launch, true);
    std::string output;
    bool ended = WaitUntil(
        [&] {
            // Drained at each poll: a program that fills the pipe would otherwise block in its
            // write and never end.
            output += child.ReadOutput();
            return !child.Running();
        },
        timeout);
    // Picks up what was written between the last read and the exit.
    output += child.ReadOutput();
    if (!ended)
        throw std::runtime_error(launch.Command.front() + " did not end within " +
                                 std::to_string(timeout.count()) + " s");
    // The exit code is already known here, so this returns it without waiting. On the throw above,
    // the destructor kills the group.
    return {*child.WaitForExit(0s), output};
}
