// Linux: another process that opens the file for reading and waits.
#include "held_open.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

struct THeldOpen::Holder {
    pid_t child;
};

THeldOpen::THeldOpen(const std::string& file)
{
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe");
    pid_t child = fork();
    if (child == 0) {
        int fd = open(file.c_str(), O_RDONLY);
        char ok = fd >= 0 ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char ok = 'n';
    (void)!read(ready[0], &ok, 1);
    close(ready[0]);
    if (ok != 'y') {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        throw std::runtime_error("cannot hold " + file);
    }
    holder_.reset(new Holder{child});
}

THeldOpen::~THeldOpen()
{
    kill(holder_->child, SIGKILL);
    waitpid(holder_->child, nullptr, 0);
}
