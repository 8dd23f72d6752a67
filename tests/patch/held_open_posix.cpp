// Linux: another process that opens the file for reading and waits.
#include "held_open.h"
#include "holder_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

// Returns only after the child has reported over the pipe, so the file is already held when the
// caller goes on.
pid_t StartHolder(const std::function<bool()>& hold, const std::string& what)
{
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe");
    pid_t child = fork();
    if (child == 0) {
        char ok = hold() ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        // The descriptor stays open as long as the child lives, so it waits here to be killed.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies unreported ends the read, and ok stays
    // 'n'.
    close(ready[1]);
    char ok = 'n';
    (void)!read(ready[0], &ok, 1);
    close(ready[0]);
    if (ok != 'y') {
        StopHolder(child);
        throw std::runtime_error("cannot hold " + what);
    }
    return child;
}

void StopHolder(pid_t child)
{
    kill(child, SIGKILL);
    // Waits until the child is gone, and its open files with it.
    waitpid(child, nullptr, 0);
}

struct THeldOpen::Holder {
    pid_t child;
};

THeldOpen::THeldOpen(const std::string& file)
{
    pid_t child = StartHolder([&] { return open(file.c_str(), O_RDONLY) >= 0; }, file);
    holder_.reset(new Holder{child});
}

THeldOpen::~THeldOpen() { StopHolder(holder_->child); }
