#include "LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr char kEndOfFile = 0x1A;
}

LineReader::~LineReader() {
  if (fd_ >= 0) close(fd_);
}

bool LineReader::Open(const std::string& nativePath) {
  // Non-blocking so that a FIFO named by mistake cannot hang the open; only
  // regular files are read.
  int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  fd_ = fd;
  block_.resize(kBlock);
  data_ = block_.data();
  pos_ = end_ = 0;
  return true;
}

void LineReader::Attach(std::string_view bytes) {
  data_ = bytes.data();
  pos_ = 0;
  end_ = bytes.size();
}

bool LineReader::Refill() {
  if (fd_ < 0) return false;
  for (;;) {
    ssize_t got = read(fd_, block_.data(), block_.size());
    if (got > 0) {
      pos_ = 0;
      end_ = static_cast<size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed_ = true;
    return false;
  }
}

void LineReader::AppendStripped(const char* p, size_t n) {
  const char* stop = p + n;
  while (p < stop) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', stop - p));
    const char* until = cr ? cr : stop;
    pending_.append(p, until - p);
    p = cr ? cr + 1 : stop;
  }
}

std::string_view LineReader::Finish(const char* p, size_t n, bool hasPending) {
  if (!hasPending) {
    // The usual CR LF line: no copy needed.
    size_t body = (n > 0 && p[n - 1] == '\r') ? n - 1 : n;
    if (!std::memchr(p, '\r', body)) return std::string_view(p, body);
  }
  AppendStripped(p, n);
  return pending_;
}

bool LineReader::Next(std::string_view& line) {
  if (ended_) return false;
  pending_.clear();
  bool hasPending = false;
  for (;;) {
    if (pos_ == end_ && !Refill()) {
      ended_ = true;
      if (!hasPending || pending_.empty() || failed_) return false;
      line = pending_;  // the last line had no line end
      return true;
    }
    const char* p = data_ + pos_;
    size_t n = end_ - pos_;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    size_t len = lf ? static_cast<size_t>(lf - p) : n;
    if (const char* eof = static_cast<const char*>(std::memchr(p, kEndOfFile, len))) {
      ended_ = true;
      len = static_cast<size_t>(eof - p);
      line = Finish(p, len, hasPending);  // a last line without line end
      return !line.empty();
    }
    if (lf) {
      pos_ += len + 1;
      line = Finish(p, len, hasPending);
      return true;
    }
    AppendStripped(p, n);
    hasPending = true;
    pos_ = end_;
  }
}
