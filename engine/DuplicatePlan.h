// What an action on duplicates would do, before anything is done: per group
// of byte-identical files, the one file that stays and the others. The plan
// rests on the verified duplicate search of this run (ContentVerify.h); a
// group whose bytes were not compared is planned but never acted on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ContentVerify.h"
#include "FileIdentity.h"
#include "ListFile.h"
#include "SearchRoots.h"

// How the file that stays is chosen. Each rule keeps, of the files still in
// the running, those it likes best; the rules apply in the order given.
enum class KeepRule : uint8_t {
  kFirstRoot,     // the files under the earliest root
  kNewest,        // the latest modification time
  kOldest,        // the earliest modification time
  kShortestPath,  // the fewest bytes in the path beneath the root
  kFirstPath,     // the first path in byte order (always one file)
  kPathPattern,   // the files whose absolute path matches a pattern
};

struct KeepStep {
  KeepRule rule = KeepRule::kFirstRoot;
  std::string pattern;  // kPathPattern: a shell pattern (fnmatch, '*' crosses '/')
};

// Without rules given: the copy under the first root, the first path among
// several there.
std::vector<KeepStep> DefaultKeepRules();

// Reads rules as the command line spells them, separated by commas:
// first-root, newest, oldest, shortest-path, first-path, path:PATTERN (the
// pattern runs to the end of the text). False for a word it does not know.
bool ParseKeepRules(std::string_view text, std::vector<KeepStep>& rules);

enum class GroupVerdict : uint8_t {
  kAct,          // one file stays, the others may be acted on
  kUnverified,   // the bytes were not compared in this run: plan only
  kNoneKept,     // the rules left no file to keep
  kSeveralKept,  // the rules left more than one file to keep
  kKeptIsLink,   // the file to keep is a symbolic link: its data lies elsewhere
};

struct PlanMember {
  const FileData* record = nullptr;
  size_t root = 0;
  std::string relative;   // native path beneath the root
  FileIdentity identity;  // the file the search read
  bool identityKnown = false;
  bool isLink = false;  // the name is a symbolic link
  // Index of an earlier member that is the same file under another name,
  // or -1.
  int sameFileAs = -1;
};

struct PlanGroup {
  int32_t number = 0;  // the search's group number
  GroupVerdict verdict = GroupVerdict::kAct;
  size_t candidates = 0;  // the files the rules left to keep
  // Members in the search's order; with kAct the kept file first.
  std::vector<PlanMember> members;
};

struct DuplicatePlan {
  std::vector<std::string> rootFolders;  // native absolute; empty when no file can be reached
  std::vector<PlanGroup> groups;
};

// The plan over the groups of a FindVerifiedDuplicates on list (roots: the
// folders its records lie beneath; one for a single folder or a list file's
// base, none for a list file without one). O(members × rules).
DuplicatePlan MakeDuplicatePlan(const ListFile& list, const SearchRoots& roots, const DuplicateResult& result,
                                const std::vector<KeepStep>& rules);

// The absolute native path of a member.
std::string MemberPath(const DuplicatePlan& plan, const PlanMember& member);
