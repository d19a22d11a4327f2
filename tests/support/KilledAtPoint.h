#pragma once

// Kills a process at a chosen point of its work: the work runs in a forked child and calls
// the `reached` it is given there, with a byte for the parent; the parent then kills the child
// with SIGKILL, as the system does to an app, and reaps it.

#include <signal.h>
#include <unistd.h>

#include <optional>

#include <sys/wait.h>

namespace sprigtest {

// The byte the child reported at the point, or none when the child could not start, ended
// before the point, or did not die of the kill.
template <typename Work>
std::optional<char> killedAtPoint(Work work) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(ready[0]);
        const auto reached = [&ready](char byte) {
            (void)::write(ready[1], &byte, 1);
            for (;;) {
                ::pause();
            }
        };
        work(reached);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool reported = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    const bool killed = ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
    if (!reported || !killed) {
        return std::nullopt;
    }
    return byte;
}

}  // namespace sprigtest
