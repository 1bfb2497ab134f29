// Result codes shared by every layer of Quorvane: kOk is success, the others
// are expected failures. Work that also counts (comparisons, duplicate
// searches) returns a Counted. The caller that asked for the work words the
// code.
#pragma once

#include <cstdint>

// clang-format would take the attribute for an initializer.
// clang-format off
enum class [[nodiscard]] Rc : int32_t {
  kOk = 0,
  kStopped = -999,         // the progress callback asked to stop
  kCannotOpen = -998,      // list file cannot be opened for reading
  kCrcUnreadable = -997,   // some file could not be read for its CRC
  kCannotWrite = -996,     // list file exists (no overwrite) or cannot be written
  kNameTooLong = -995,     // folder + name + extension exceed 260 bytes
  kBadArgument = -994,     // format, sort key, range or kind out of domain
  kNotJumpable = -993,     // jump to another duplicate not possible
  kReported = -992,        // the failure has already been shown to the user
  kBadFormat = -991,       // list file contents do not match the format
  kNoRecords = -990,       // no record after reading or scanning
  kNoData = -989,          // folder index requested for a list without data
  kIndexExists = -988,     // folder index requested twice
  kTableMismatch = -987,   // file table and list disagree
  kNoList = -986,          // no list chosen / pane has no current list
  kNoSelection = -985,     // no usable selection
  kEmptyList = -984,       // the list has no records
  kNameUsed = -983,        // list name already used or holds a refused character
  kMakeException = -1000,  // exception while a list was made from a folder
};
// clang-format on

// The number a code is stored, printed or returned to the shell as.
inline constexpr int32_t RcValue(Rc code) {
  return static_cast<int32_t>(code);
}

// What work that counts ended with: a count (ok) or the code it failed with.
class [[nodiscard]] Counted {
 public:
  constexpr Counted(Rc code) : value_(RcValue(code)) {}  // NOLINT(google-explicit-constructor): a failure reads as one
  static constexpr Counted Of(int count) { return Counted(count < 0 ? 0 : count); }

  constexpr bool ok() const { return value_ >= 0; }
  constexpr int count() const { return ok() ? value_ : 0; }
  constexpr Rc code() const { return ok() ? Rc::kOk : static_cast<Rc>(value_); }
  // The count, or the code's number where the work failed.
  constexpr int32_t value() const { return value_; }

  friend constexpr bool operator==(Counted, Counted) = default;

 private:
  explicit constexpr Counted(int32_t value) : value_(value) {}
  int32_t value_;
};
