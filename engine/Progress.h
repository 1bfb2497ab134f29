#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// What a long operation is doing when it reports.
enum class ProgressPhase : uint8_t {
  kReadList,    // reading a list file: done lines or bytes read
  kWriteList,   // writing a list file: done records of total
  kScan,        // walking a folder: done files found, path the folder being read
  kCrc,         // reading files for their CRCs: done bytes of total, path the file
  kCompare,     // comparing two lists: done records of total
  kDuplicates,  // searching duplicates: done records of total
  kVerify,      // comparing files byte by byte: done bytes of total
};

// One report of a long operation. total is 0 when it is not known; path,
// when given, is the list's internal text (relative to its base folder) or
// the native folder of a scan, valid during the call only.
struct ProgressEvent {
  ProgressPhase phase = ProgressPhase::kReadList;
  int64_t done = 0;
  int64_t total = 0;
  std::string_view path;
};

// Called by long operations at fixed points (per directory entry, per block
// read, per record); a nonzero return stops the operation with kStopped.
using Progress = std::function<int(const ProgressEvent&)>;

inline int NoProgress(const ProgressEvent&) {
  return 0;
}

// Calls progress with the event when one is set: its answer, else 0.
inline int Report(const Progress& progress, ProgressPhase phase, int64_t done, int64_t total,
                  std::string_view path = {}) {
  return progress ? progress(ProgressEvent{phase, done, total, path}) : 0;
}
