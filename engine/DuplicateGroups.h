// The groups a finished duplicate search left in a list, as output lists
// them: each group's members with what the verified search found of it.
#pragma once

#include <cstdint>
#include <vector>

#include "ContentVerify.h"
#include "ListFile.h"

// The members of every group of the last duplicate search on list
// (FindDuplicates, FindVerifiedDuplicates), by group number - 1, each group
// in View::kDuplicates order. O(records).
std::vector<std::vector<FileData*>> GroupMembers(const ListFile& list);

struct DuplicateGroup {
  std::vector<const FileData*> members;  // in View::kDuplicates order
  int64_t files = 0;                     // distinct files among them: names of one file count once
  bool verified = false;                 // every member's bytes were compared in this run
};

// The groups of a FindVerifiedDuplicates on list, by group number - 1, with
// what result tells of each.
std::vector<DuplicateGroup> VerifiedGroups(const ListFile& list, const DuplicateResult& result);

// The bytes the groups waste: of each group every file but one could go,
// and other names of a file free nothing.
int64_t WastedBytes(const std::vector<DuplicateGroup>& groups);
