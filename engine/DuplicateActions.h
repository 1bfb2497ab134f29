// Acting on the duplicates of a plan (DuplicatePlan.h): move to the trash,
// replace by a hard link to the kept file, share the extents with it through
// the kernel, or remove. Right before each member is acted on, it and the
// kept file are checked to be still the files the search verified; anything
// that changed is skipped and named, never acted on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "DuplicatePlan.h"

enum class DuplicateAction : uint8_t {
  kTrash,   // the freedesktop.org trash of the file's volume (GIO): can be restored
  kLink,    // a hard link to the kept file in the member's place
  kDedupe,  // the member shares the kept file's extents (FIDEDUPERANGE): its bytes stay
  kRemove,  // unlinked: cannot be undone
};

// Whether what the action did can be undone: the trash can be restored
// from; a shared extent changes no byte of either file.
bool ActionCanBeUndone(DuplicateAction action);

enum class SkipReason : uint8_t {
  kNone,
  kUnverified,       // the group's bytes were not compared in this run
  kNoneKept,         // the keep rules left no file to keep
  kSeveralKept,      // the keep rules left more than one file to keep
  kKeptIsLink,       // the file to keep is a symbolic link
  kKeptChanged,      // the kept file is gone or no longer the verified file
  kChanged,          // the member is gone, replaced or changed since the search
  kDiffers,          // the bytes of member and kept file differ now
  kSymbolicLink,     // the member's name is a symbolic link
  kSameFile,         // the member is one file with the kept file or an earlier member
  kOtherFileSystem,  // link or dedupe across file systems
  kNotSupported,     // the file system cannot (hard links on FAT, dedupe on ext4, no trash)
  kFailed,           // the system refused (error)
};

// Why no member of a group with verdict is acted on; kNone for kAct.
SkipReason ReasonOfVerdict(GroupVerdict verdict);
// Why the plan already knows member will not be acted on (another name of a
// file met before, a symbolic link); kNone when only the action can tell.
SkipReason ReasonOfMember(const PlanMember& member);

// Bits of what a member held apart from the kept file, which a hard link to
// the kept file no longer has.
namespace differs {
inline constexpr uint8_t kMode = 1;
inline constexpr uint8_t kOwner = 2;
inline constexpr uint8_t kTime = 4;
}  // namespace differs

struct MemberResult {
  size_t group = 0;   // index into the plan's groups
  size_t member = 0;  // index into the group's members
  bool done = false;  // acted on (dry run: would be)
  SkipReason reason = SkipReason::kNone;
  int error = 0;        // errno for kFailed and kNotSupported, when one is known
  std::string detail;   // the library's own words for a failure, when it gave some
  int64_t freed = 0;    // bytes the file system got back (0 while other names keep the file)
  uint8_t differs = 0;  // kLink: differs bits
};

struct ActionSummary {
  int64_t done = 0;        // members acted on
  int64_t skipped = 0;     // members not acted on, each with its reason
  int64_t freed = 0;       // bytes freed (dedupe: bytes now shared)
  int64_t notReached = 0;  // members left untouched after a stop
  bool stopped = false;
};

struct ActionCalls {
  // Asked before each member: true stops; a byte comparison in progress
  // stops too, the member left untouched.
  std::function<bool()> stop;
  // Right before the member and its kept file are checked again: a seam
  // for tests to change files between the plan and the action.
  std::function<void(const PlanGroup&, const PlanMember&)> beforeMember;
  // After each member that was acted on or skipped.
  std::function<void(const MemberResult&)> done;
};

// Acts on every member but the kept file of each group of plan (dryRun:
// checks everything as for the action, changes nothing). Groups that may
// not be acted on have each member but the first skipped with the group's
// reason. Never follows a symbolic link: the folders of a path are opened
// beneath the root without following any, and a name that is a link is
// skipped.
ActionSummary ActOnDuplicates(const DuplicatePlan& plan, DuplicateAction action, bool dryRun, const ActionCalls& calls);
