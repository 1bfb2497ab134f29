// What a display of progress sees while files are compared byte by byte:
// the list's bytes compared and bytes to compare at each progress call.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ListFile.h"

class ByteProgress {
 public:
  explicit ByteProgress(const ListFile& list) : list_(list) {}

  // The callback to hand to the operation: it records and never stops.
  Progress Callback() {
    return [this](const ProgressEvent&) {
      seen_.emplace_back(list_.crcEngine.passRead, list_.crcEngine.passTotal);
      return 0;
    };
  }

  // The bytes compared, as seen in the calls made while total was the
  // bytes to compare (the last phase of the operation).
  std::vector<int64_t> Phase(int64_t total) const {
    std::vector<int64_t> done;
    for (const auto& [read, of] : seen_)
      if (of == total) done.push_back(read);
    return done;
  }

 private:
  const ListFile& list_;
  std::vector<std::pair<int64_t, int64_t>> seen_;
};
