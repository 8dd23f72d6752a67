// Linux: a child process that takes hold of a file the way it is told, says
// whether it could, and then waits until it is killed.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// The child's process id once hold() has held; else the child is gone and
// the failure names what.
pid_t StartHolder(const std::function<bool()>& hold, const std::string& what);
void StopHolder(pid_t child);
