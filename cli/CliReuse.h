// --reuse: the CRCs of unchanged files taken from an earlier list while
// folders are walked (make, compare).
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "CliCommandArgs.h"
#include "CliInput.h"

// The list of --reuse, read on a thread of its own while the folders are
// walked (the two share nothing). A list that cannot be read stops the
// walks; the command then reports it as it would have before walking.
class ReuseList {
 public:
  ReuseList() = default;
  ~ReuseList();
  ReuseList(const ReuseList&) = delete;
  ReuseList& operator=(const ReuseList&) = delete;

  // Checks the list of --reuse (when given) and starts reading it.
  // Reports a list that cannot be used and returns the exit status.
  EarlyExit Start(const ReuseArgs& args);
  // Whether Start began to read a list.
  bool Started() const { return started_; }
  // Waits for the list (on any thread); nullptr when it could not be read.
  [[nodiscard]] const ListFile* Wait();
  // Whether the reading failed (not stopped by a signal); safe on any
  // thread, for the walks to stop early.
  bool Failed() const { return failed_.load(); }
  // Reports a failed reading and returns the exit status; nothing when it
  // did not fail.
  EarlyExit ReportFailure();
  // The time tolerance for telling unchanged files.
  const TimeTolerance& Tolerance() const { return tolerance_; }

 private:
  TimeTolerance tolerance_;
  CliInput input_;
  bool started_ = false;
  std::thread reader_;
  std::mutex waiting_;
  std::atomic<bool> failed_{false};
  std::atomic<bool> cancel_{false};
  std::exception_ptr exception_;
};

// "N CRCs taken from LIST" on standard error, unless quiet or no list was
// reused.
void ReportReuse(const CliInput& input, const ReuseArgs& reuse, bool quiet);
