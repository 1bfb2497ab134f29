// What the readers of other tools' records share: bounded, counted lines,
// and the building of a list from the entries they read (paths checked,
// names held twice dropped, digests by kind).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LineReader.h"
#include "ToolRecord.h"

// One file as a record names it.
struct RecordEntry {
  std::string path;  // native, '/'-separated, as the record names it
  bool hasSize = false;
  int64_t size = 0;
  bool hasTime = false;
  int64_t mtime = 0;
  std::vector<std::pair<DigestKind, DigestBytes>> digests;
};

// Lines of a record: every line counted, without the CR of a CR LF line
// end, a line over kMaxRecordLine noted as an issue and skipped, the
// progress callback asked once per line.
class RecordLines {
 public:
  RecordLines(RecordLineReader& in, ToolRecord& record, const Progress& progress)
      : in_(in), record_(record), progress_(progress) {}
  // The next line within bounds; false at the end (stopped() tells a stop).
  bool Next(std::string_view& line);
  int64_t Number() const { return number_; }
  bool Stopped() const { return stopped_; }

 private:
  RecordLineReader& in_;
  ToolRecord& record_;
  const Progress& progress_;
  int64_t number_ = 0;
  bool stopped_ = false;
};

class RecordBuilder {
 public:
  explicit RecordBuilder(ToolRecord& record) : record_(record) {}
  // Takes the entry read on line; a path that is absolute, climbs out or
  // names no file becomes an issue instead.
  void Add(int64_t line, RecordEntry&& entry);
  void Issue(int64_t line, RecordProblem problem, std::string path = {});
  // Takes the digest of every entry as one of kind, for a record whose
  // lines tell their kind only all together (a checksum manifest whose
  // digests may be of two kinds of one size).
  void TakeDigestsAs(DigestKind kind);
  // Appends the entries to list (names held twice left out) and sets its
  // fields and the record's digests. kOk, or kNoRecords when none is left.
  Rc Finish(ListFile& list);

 private:
  ToolRecord& record_;
  std::vector<RecordEntry> entries_;
  std::vector<int64_t> lines_;
  std::unordered_map<std::string, size_t> byPath_;
  std::vector<bool> twice_;
};

// The path of a record cleaned: "./" and empty or "." components dropped.
// False for an absolute path, a ".." component, a NUL byte, or a path that
// names nothing or a folder (ends with '/').
enum class PathCheck { kOk, kOutside, kBad };
PathCheck CleanRecordPath(std::string_view path, std::string& clean);

// Hexadecimal digits to bytes: exactly size bytes, either letter case.
bool ParseHexDigest(std::string_view hex, size_t size, DigestBytes& digest);
