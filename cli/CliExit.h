// Exit statuses of quorvane-cli. compare follows diff (0 same, 1 different,
// 2 trouble); the others use 0 and 2 the same way.
#pragma once

#include <optional>

namespace cliexit {
inline constexpr int kOk = 0;
inline constexpr int kDifferent = 1;     // compare: some file differs or is missing
inline constexpr int kError = 2;         // bad usage, unreadable or wrong input, output not written
inline constexpr int kUnreadable = 3;    // make, dups: done, but some files could not be read (no CRC)
inline constexpr int kSomeSkipped = 4;   // dups with an action: some files done, some skipped
inline constexpr int kNothingDone = 5;   // dups with an action: files to act on, none done
inline constexpr int kSignalBase = 128;  // stopped by a signal: 128 + its number (130 for Ctrl-C)
}  // namespace cliexit

// What a step of a command ends with: nothing when the command goes on
// (EarlyExit::kGoOn), else the exit status the command ends with (the step
// has told why).
//   if (EarlyExit end = Step(...)) return *end;
class [[nodiscard]] EarlyExit {
 public:
  static constexpr std::nullopt_t kGoOn = std::nullopt;

  constexpr EarlyExit(std::nullopt_t) {}             // NOLINT(google-explicit-constructor): going on
  constexpr EarlyExit(int status) : status_(status) {}  // NOLINT(google-explicit-constructor): an exit status
  // Whether the command ends here.
  constexpr explicit operator bool() const { return status_.has_value(); }
  // The exit status it ends with.
  constexpr int operator*() const { return *status_; }

 private:
  std::optional<int> status_;
};
