// The running count of one byte-by-byte check (the verified duplicate
// search, a comparison's verification, the moved-file check), owned by the
// check. Every block compared is reported as a kVerify event whose done and
// total run over the whole check, with the path of the file being compared,
// so that a display needs no knowledge of the files or pairs behind it.
#pragma once

#include <cstdint>
#include <string>

#include "FileData.h"
#include "Progress.h"

class VerifyProgress {
 public:
  // total: the bytes the check expects to compare.
  VerifyProgress(const Progress& progress, int64_t total) : progress_(progress), total_(total) {}

  // A comparison the check did not count on (a file compared with one more
  // candidate): its bytes join the total, so that done never passes it.
  void Expect(int64_t bytes) { total_ += bytes; }
  // The file whose bytes are compared next, named in the events (the list's
  // internal text, relative to its base folder).
  void Comparing(const FileData& f) { path_.assign(f.Folder()).append(f.Name()).append(f.Ext()); }
  // Counts bytes more compared and reports; nonzero asks to stop.
  int Compared(int64_t bytes) {
    done_ += bytes;
    return Report(progress_, ProgressPhase::kVerify, done_, total_, path_);
  }

  int64_t Done() const { return done_; }
  int64_t Total() const { return total_; }

 private:
  const Progress& progress_;
  int64_t total_;
  int64_t done_ = 0;
  std::string path_;
};
