// The running count of one byte-by-byte check (the verified duplicate
// search, a comparison's verification, the moved-file check), owned by the
// check. Every block compared is reported as a kVerify event whose done and
// total run over the whole check, with the path of the file being compared,
// so that a display needs no knowledge of the files or pairs behind it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "FileData.h"
#include "Progress.h"

class VerifyProgress {
 public:
  // total: the bytes the check expects to compare; before: the bytes the
  // reading before the check (its CRC passes) took, which done and total
  // of the events count on from, so that the check shows as the last step
  // of one reading.
  VerifyProgress(const Progress& progress, int64_t total, int64_t before = 0)
      : progress_(progress), total_(total), before_(before) {}

  // A comparison the check did not count on (a file compared with one more
  // candidate): its bytes join the total, so that done never passes it.
  void Expect(int64_t bytes) { total_ += bytes; }
  // The file whose bytes are compared next, named in the events (the list's
  // internal text, relative to its base folder).
  void Comparing(const FileData& f) { path_.assign(f.Folder()).append(f.Name()).append(f.Ext()); }
  // Counts bytes more compared and reports; nonzero asks to stop.
  int Compared(int64_t bytes) {
    done_ += bytes;
    return Report(progress_, ProgressPhase::kVerify, before_ + done_, before_ + std::max(total_, done_), path_);
  }

  int64_t Done() const { return done_; }
  int64_t Total() const { return total_; }

 private:
  const Progress& progress_;
  int64_t total_;
  int64_t before_;
  int64_t done_ = 0;
  std::string path_;
};
