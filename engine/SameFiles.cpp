/*
 * Removes from duplicate groups the names that are one file, judged by device and inode identity.
 * For each group from GroupMembers, FirstNames maps every member to the member standing for its
 * file. Members that do not stand for themselves leave the group, and the rest are marked anew by
 * MarkGroup. Groups are renumbered consecutively as they are kept.
 */
#include "SameFiles.h"

#include <functional>
#include <unordered_map>

#include "DuplicateGroups.h"

namespace {

struct IdentityHash {
  size_t operator()(const FileIdentity& id) const {
    // Multiplying the inode by a large odd constant spreads nearby inodes before the device is
    // mixed in.
    return std::hash<uint64_t>()(static_cast<uint64_t>(id.inode) * 0x9E3779B97F4A7C15ull ^
                                 static_cast<uint64_t>(id.device));
  }
};

void LeaveGroup(FileData& f) {
  f.state = Mark::kMissing;
  f.doubledIndex = 0;
}

}  // namespace

std::vector<size_t> FirstNames(const ListFile& list, const std::vector<FileData*>& members) {
  return FirstNames(
      members, [&list](const FileData& f) { return list.IdentityOf(f); },
      [&list](const FileData& f) { return list.IsLink(f); });
}

std::vector<size_t> FirstNames(const std::vector<FileData*>& members, const IdentityLookup& identityOf,
                               const LinkLookup& isLink) {
  std::vector<size_t> first(members.size());
  std::unordered_map<FileIdentity, size_t, IdentityHash> seen;
  // Non-link names go first, so a file's first registered name is one that is not a link. For
  // example, with [link L, file F] of one identity, F maps to itself and L then maps to F.
  for (bool links : {false, true}) {
    for (size_t k = 0; k < members.size(); ++k) {
      if (isLink(*members[k]) != links) continue;
      first[k] = k;
      // emplace keeps the earlier index, so a later name of the same file maps to it. A member
      // without an identity keeps its own index.
      if (const FileIdentity* id = identityOf(*members[k])) first[k] = seen.emplace(*id, k).first->second;
    }
  }
  return first;
}

void MarkGroup(const std::vector<FileData*>& members, int32_t number) {
  std::unordered_map<int64_t, int> times;
  // For example, times 5, 5 and 7 give kSame, kSame and kTimeDiff.
  for (const FileData* f : members) ++times[f->mtime];
  for (FileData* f : members) {
    f->state = times[f->mtime] > 1 ? Mark::kSame : Mark::kTimeDiff;
    f->doubledIndex = number;
  }
}

int SeparateSameFiles(ListFile& list) {
  int found = 0;
  int32_t number = 0;
  // Without identities, every group takes the renumbering path below unchanged.
  const bool known = list.LFState == Origin::kFolder && !list.identities.empty();
  for (std::vector<FileData*>& group : GroupMembers(list)) {
    if (known) {
      std::vector<size_t> first = FirstNames(list, group);
      std::vector<FileData*> files;
      for (size_t k = 0; k < group.size(); ++k) {
        if (first[k] == k)
          files.push_back(group[k]);
        else
          LeaveGroup(*group[k]);
      }
      // Fewer than two distinct files means no duplicates are left. For example, two hard links of
      // one file both leave the group.
      if (files.size() < 2) {
        for (FileData* f : files) LeaveGroup(*f);
        continue;
      }
      // Only a group that lost a member is re-marked; a full group keeps the marks the search
      // gave.
      if (files.size() < group.size()) {
        MarkGroup(files, ++number);
        found += static_cast<int>(files.size());
        continue;
      }
    }
    // Untouched groups keep their marks; only their number may move down.
    ++number;
    for (FileData* f : group) f->doubledIndex = number;
    found += static_cast<int>(group.size());
  }
  list.CmpSameNum = found;
  return found;
}
