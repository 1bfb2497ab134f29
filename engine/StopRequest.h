// A request to stop the whole program, made by the command-line tool's
// handlers of SIGINT and SIGTERM (the window never makes one).
//
// The handlers are installed without SA_RESTART, so a call blocked when the
// signal arrives returns EINTR on the thread that took it; ReadUnlessStopped
// also wakes up on any other thread through a pipe the request writes to.
// An interrupted call is retried only while no stop was requested, so
// signals that ask for nothing never break a read.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

namespace stoprequest {

// Makes the pipe that wakes blocked reads; call once before the handlers
// are installed. Without it ReadUnlessStopped still ends on EINTR.
void Prepare();
// Records the request of signal signo (the first one is kept). Safe in a
// signal handler. Returns false when a request was made before.
bool Request(int signo);
// The signal of the request, 0 when none was made.
int Signal();
inline bool Requested() {
  return Signal() != 0;
}
// True when a call that failed with error should be made again: it was
// interrupted (EINTR) and no stop was requested.
inline bool RetryAfter(int error) {
  return error == EINTR && !Requested();
}

// read(2) that waits on fd (a pipe, a terminal, a regular file) until bytes
// come or a stop is requested: then -1 with errno EINTR, also when the
// request reached another thread. Other interruptions are retried.
ssize_t ReadUnlessStopped(int fd, void* buffer, size_t size);

}  // namespace stoprequest
