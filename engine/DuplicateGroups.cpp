/*
 * Rebuilds duplicate groups from the doubledIndex numbers a search left on records. GroupMembers
 * buckets records by number, VerifiedGroups pairs each bucket with the counts and flags at the
 * same index of a DuplicateResult, and WastedBytes sums what keeping one file per group would
 * save.
 */
#include "DuplicateGroups.h"

std::vector<std::vector<FileData*>> GroupMembers(const ListFile& list) {
  std::vector<std::vector<FileData*>> groups;
  FileData* const* searched = list.views[View::kDuplicates].get();
  for (int i = 0; i < list.NowN; ++i) {
    FileData* f = searched[i];
    // Zero or below means no group; a gap in the numbering leaves an empty group at that index.
    if (f->doubledIndex <= 0) continue;
    const auto number = static_cast<size_t>(f->doubledIndex);
    if (groups.size() < number) groups.resize(number);
    groups[number - 1].push_back(f);
  }
  return groups;
}

std::vector<DuplicateGroup> VerifiedGroups(const ListFile& list, const DuplicateResult& result) {
  std::vector<DuplicateGroup> groups;
  for (std::vector<FileData*>& members : GroupMembers(list)) {
    const size_t g = groups.size();
    DuplicateGroup group;
    group.members.assign(members.begin(), members.end());
    // Without an entry in result, each member counts as a distinct file.
    group.files = g < result.files.size() ? result.files[g] : static_cast<int64_t>(members.size());
    group.verified = g < result.verified.size() && result.verified[g] != 0;
    groups.push_back(std::move(group));
  }
  return groups;
}

int64_t WastedBytes(const std::vector<DuplicateGroup>& groups) {
  int64_t wasted = 0;
  for (const DuplicateGroup& group : groups)
    if (!group.members.empty()) wasted += group.members[0]->size * (group.files - 1);
  return wasted;
}
