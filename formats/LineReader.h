// Splits a file into lines, each no longer than a bound the reader is
// given, so that memory and time stay bounded by that line whatever the
// file holds (a file without a line feed, /dev/zero, an endless pipe).
//
// LF ends a line; a last line without a line end is a line of its own. How
// the other bytes are taken:
// - Bytes::kListFile, the rule of every list-file reader: every CR is
//   dropped wherever it stands, the byte 0x1A ends the file, and a last
//   line of nothing but CRs is no line;
// - Bytes::kRaw: every byte but the LF stays (digest files, whose names
//   may hold a CR; pattern files).
//
// A line longer than the bound (counted in the file's bytes, CRs included,
// the LF not) ends the reading: Next returns false and TooLong() is true,
// after at most the bound plus one block was read.
//
// Typical use:
//   LineReader in(LineReader::kListLineMax);
//   if (!in.Open(path)) ...;
//   for (std::string_view line; in.Next(line);) ...;
//   if (in.TooLong()) ...;   // refuse the file: a line no writer makes
//   if (in.Failed()) ...;    // a read failed: in.Error() is its errno
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
 public:
  enum class Bytes : uint8_t { kListFile, kRaw };
  // The longest line a list file may hold. Our writers stay far below it
  // (a record line holds at most a few hundred bytes); a longer line is no
  // list-file line.
  static constexpr size_t kListLineMax = 16384;

  explicit LineReader(size_t maxLine = kListLineMax, Bytes bytes = Bytes::kListFile);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the regular file at nativePath. False when it cannot be opened
  // (missing, no permission, a directory or any other non-regular file).
  bool Open(const std::string& nativePath);
  // Reads bytes held in memory; they must outlive the reader.
  void Attach(std::string_view bytes);
  // Reads the open descriptor fd from where it stands: a pipe, a terminal,
  // any file. fd is not closed by the reader. A read waiting on it ends
  // when a stop is requested (StopRequest.h): Failed() then, Error() EINTR.
  void ReadFrom(int fd);

  // The next line, valid until the next call. False at the end of the
  // file, when reading failed (Failed()) or at a line over the bound
  // (TooLong()).
  bool Next(std::string_view& line);
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }
  bool TooLong() const { return tooLong_; }
  // The lines Next returned so far, and the one it refused.
  int64_t LineNumber() const { return lineNumber_; }
  // The bytes to be read as known at the start: the size of an opened
  // regular file, or of attached bytes; -1 for a descriptor. Only a hint
  // for sizing storage: a file may change while it is read.
  int64_t Size() const { return size_; }

 private:
  static constexpr size_t kBlock = 1 << 20;

  bool Refill();
  // Appends bytes to pending_, without their CRs when the rule says so.
  void AppendLine(const char* p, size_t n);
  // The line of n bytes at p: p itself when it needs no copy, else a
  // (stripped) copy in pending_.
  std::string_view Finish(const char* p, size_t n, bool hasPending);
  bool Refuse();

  size_t maxLine_;
  Bytes bytes_;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::vector<char> block_;
  const char* data_ = nullptr;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  bool tooLong_ = false;
  int error_ = 0;
  int64_t lineNumber_ = 0;
  int64_t size_ = -1;
  std::string pending_;
};
