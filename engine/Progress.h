#pragma once

#include <algorithm>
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

// The kCrc and kVerify events of one step of a longer reading (the CRC
// passes and byte checks of one command), reported as shares of the whole:
// done counts on from before, the bytes of the steps already done, and
// total is whole, the bytes of every step as known before the first one
// began (more only if the step reports more). A display then never sees
// its total grow or its done fall back between steps. Other events pass
// unchanged. progress must outlive the callback.
inline Progress PartOfReading(const Progress& progress, int64_t before, int64_t whole) {
  return [&progress, before, whole](const ProgressEvent& event) {
    if (!progress) return 0;
    if (event.phase != ProgressPhase::kCrc && event.phase != ProgressPhase::kVerify) return progress(event);
    ProgressEvent part = event;
    part.done = before + event.done;
    part.total = std::max(whole, before + event.total);
    return progress(part);
  };
}
