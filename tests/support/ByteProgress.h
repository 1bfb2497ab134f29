// What a display of progress sees while files are compared byte by byte:
// the kVerify events of the check.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Progress.h"

class ByteProgress {
 public:
  struct Seen {
    int64_t done;
    int64_t total;
    std::string path;
  };

  // The callback to hand to the operation: it records and never stops.
  Progress Callback() {
    return [this](const ProgressEvent& e) {
      if (e.phase == ProgressPhase::kVerify) seen_.push_back(Seen{e.done, e.total, std::string(e.path)});
      return 0;
    };
  }

  const std::vector<Seen>& Events() const { return seen_; }

  // Expects the events of one check that compares total bytes in at least
  // blocks reports: done rising with every event, never past the total,
  // and ending at it.
  void ExpectRunTo(int64_t total, size_t blocks) const {
    ASSERT_GE(seen_.size(), blocks);
    int64_t before = 0;
    for (const Seen& s : seen_) {
      EXPECT_EQ(s.total, total);
      EXPECT_GT(s.done, before) << s.path;
      before = s.done;
    }
    EXPECT_EQ(seen_.back().done, total);
  }

  // The files named by the events.
  std::set<std::string> Paths() const {
    std::set<std::string> paths;
    for (const Seen& s : seen_) paths.insert(s.path);
    return paths;
  }

 private:
  std::vector<Seen> seen_;
};
