/*
 * Cuts a file, a descriptor or an in-memory buffer into lines while holding at most one block plus
 * one line. Open, Attach and ReadFrom set the source. Next scans the current block for LF and
 * returns a view straight into the block when the line lies whole inside it and needs no CR
 * removal; otherwise it gathers the bytes in pending_ through AppendLine. Refill loads the next
 * block once the current one is used up.
 */
#include "LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "StopRequest.h"

namespace {
constexpr char kEndOfFile = 0x1A;
}

LineReader::LineReader(size_t maxLine, Bytes bytes) : maxLine_(maxLine), bytes_(bytes) {}

LineReader::~LineReader() {
  // Only descriptors opened by Open are closed; a descriptor given to ReadFrom still belongs to
  // the caller.
  if (ownsFd_ && fd_ >= 0) close(fd_);
}

bool LineReader::Open(const std::string& nativePath) {
  // Non-blocking so that a FIFO named by mistake cannot hang the open; only
  // regular files are read.
  int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  // ReadFrom sets size_ to -1, so the file size has to be stored after it.
  ReadFrom(fd);
  ownsFd_ = true;
  size_ = static_cast<int64_t>(st.st_size);
  return true;
}

void LineReader::Attach(std::string_view bytes) {
  data_ = bytes.data();
  pos_ = 0;
  end_ = bytes.size();
  size_ = static_cast<int64_t>(bytes.size());
}

void LineReader::ReadFrom(int fd) {
  fd_ = fd;
  size_ = -1;
  block_.resize(kBlock);
  data_ = block_.data();
  pos_ = end_ = 0;
}

bool LineReader::Refill() {
  if (fd_ < 0) return false;
  ssize_t got = stoprequest::ReadUnlessStopped(fd_, block_.data(), block_.size());
  if (got > 0) {
    pos_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
  }
  // A read of 0 bytes is the end of the file and leaves error_ at 0. A failed read with errno 0
  // still counts as failed, recorded as EIO.
  if (got < 0) error_ = errno != 0 ? errno : EIO;
  return false;
}

void LineReader::AppendLine(const char* p, size_t n) {
  if (bytes_ == Bytes::kRaw) {
    pending_.append(p, n);
    return;
  }
  const char* stop = p + n;
  while (p < stop) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
    const char* until = cr ? cr : stop;
    pending_.append(p, static_cast<size_t>(until - p));
    p = cr ? cr + 1 : stop;
  }
}

std::string_view LineReader::Finish(const char* p, size_t n, bool hasPending) {
  if (!hasPending) {
    if (bytes_ == Bytes::kRaw) return std::string_view(p, n);
    // The usual CR LF line: no copy needed.
    size_t body = (n > 0 && p[n - 1] == '\r') ? n - 1 : n;
    if (!std::memchr(p, '\r', body)) return std::string_view(p, body);
  }
  AppendLine(p, n);
  return pending_;
}

bool LineReader::Refuse() {
  ended_ = tooLong_ = true;
  // The refused line is counted so that LineNumber names it. pending_ is freed because it may hold
  // nearly maxLine_ bytes.
  ++lineNumber_;
  pending_.clear();
  pending_.shrink_to_fit();
  return false;
}

bool LineReader::Next(std::string_view& line) {
  if (ended_) return false;
  pending_.clear();
  bool hasPending = false;
  size_t taken = 0;  // bytes of the line before data_ + pos_
  for (;;) {
    if (pos_ == end_ && !Refill()) {
      ended_ = true;
      // No line is returned when the data ended right after an LF, when a kListFile last line held
      // only CRs, or when the read failed.
      if (!hasPending || pending_.empty() || Failed()) return false;
      line = pending_;  // the last line had no line end
      ++lineNumber_;
      return true;
    }
    const char* p = data_ + pos_;
    size_t n = end_ - pos_;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    size_t len = lf ? static_cast<size_t>(lf - p) : n;
    if (bytes_ == Bytes::kListFile) {
      if (const char* eof = static_cast<const char*>(std::memchr(p, kEndOfFile, len))) {
        ended_ = true;
        len = static_cast<size_t>(eof - p);
        if (taken + len > maxLine_) return Refuse();
        line = Finish(p, len, hasPending);  // a last line without line end
        // A 0x1A at the start of a line ends the reading without returning a line.
        if (line.empty()) return false;
        ++lineNumber_;
        return true;
      }
    }
    if (taken + len > maxLine_) return Refuse();
    if (lf) {
      pos_ += len + 1;
      line = Finish(p, len, hasPending);
      ++lineNumber_;
      return true;
    }
    AppendLine(p, n);
    hasPending = true;
    taken += n;
    pos_ = end_;
  }
}
