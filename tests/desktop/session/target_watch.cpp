#include "session/target_watch.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

TTargetWatch::TTargetWatch(const std::filesystem::path& folder, std::string name)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name))
{
    // The folder, not the file: the file may be created only later. Opens
    // too: the queue merges an event with an unread one just like it, and a
    // writer's open keeps two closes apart.
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE_WRITE) < 0)
        throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
}

TTargetWatch::~TTargetWatch()
{
    close(fd_);
}

int TTargetWatch::Writes()
{
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            if ((event->mask & IN_CLOSE_WRITE) && event->len &&
                event->name == name_)
                ++writes_;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return writes_;
}

bool TTargetWatch::WaitForWrites(int count, TSeconds timeout)
{
    return WaitUntil([&] { return Writes() >= count; }, timeout);
}
