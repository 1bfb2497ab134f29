// Splits a list file into lines the way every list-file reader takes them:
// LF ends a line, every CR is dropped wherever it stands, the byte 0x1A ends
// the file, and a last line without a line end is a line of its own (unless
// nothing but CRs is left of it). Lines are read whole, whatever their
// length; memory grows only with the longest line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the regular file at nativePath. False when it cannot be opened
  // (missing, no permission, a directory or any other non-regular file).
  bool Open(const std::string& nativePath);
  // Reads bytes held in memory; they must outlive the reader.
  void Attach(std::string_view bytes);

  // The next line, valid until the next call. False at the end of the file
  // or when reading failed (then Failed() is true).
  bool Next(std::string_view& line);
  bool Failed() const { return failed_; }

 private:
  static constexpr size_t kBlock = 1 << 20;

  bool Refill();
  // Appends bytes to pending_ without their CRs.
  void AppendStripped(const char* p, size_t n);
  // The line of n bytes at p: p itself when it holds no CR except a last
  // one, else a stripped copy in pending_.
  std::string_view Finish(const char* p, size_t n, bool hasPending);

  int fd_ = -1;
  std::vector<char> block_;
  const char* data_ = nullptr;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  std::string pending_;
};
