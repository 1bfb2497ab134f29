#include "StopRequest.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace stoprequest {

namespace {

std::atomic<int> gSignal{0};
std::atomic<int> gWakeRead{-1};
std::atomic<int> gWakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free atomics");

}  // namespace

void Prepare() {
  if (gWakeRead.load() >= 0) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  gWakeWrite.store(ends[1]);
  gWakeRead.store(ends[0]);
}

bool Request(int signo) {
  int none = 0;
  if (!gSignal.compare_exchange_strong(none, signo)) return false;
  const int saved = errno;  // a handler leaves errno as it found it
  if (int fd = gWakeWrite.load(); fd >= 0) {
    const char byte = 1;
    // The byte stays in the pipe: every waiting thread sees it readable.
    (void)!write(fd, &byte, 1);
  }
  errno = saved;
  return true;
}

int Signal() {
  return gSignal.load();
}

ssize_t ReadUnlessStopped(int fd, void* buffer, size_t size) {
  for (;;) {
    if (Requested()) {
      errno = EINTR;
      return -1;
    }
    const int wake = gWakeRead.load();
    if (wake >= 0) {
      pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (fds[1].revents != 0) continue;  // the request; seen above
    }
    ssize_t got = read(fd, buffer, size);
    if (got >= 0) return got;
    // A descriptor someone else made non-blocking may have nothing yet.
    if (errno == EINTR || (wake >= 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) continue;
    return got;
  }
}

}  // namespace stoprequest
