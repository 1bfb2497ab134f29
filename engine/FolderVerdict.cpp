/*
 * Gives each folder id of a list's folder index the verdict of that folder's own files, and finds
 * the positions one folder id covers. FolderVerdicts splits the ascending treeIDs into runs of one
 * id and hands each run to the compared or duplicate rule, chosen by the list's Compared state.
 */
#include "FolderVerdict.h"

#include <algorithm>

#include "ListFile.h"
#include "ListKinds.h"

namespace {

// The verdict of a compared folder's files (the walk of the folder images).
FolderVerdict ComparedVerdict(const ListFile& list, int first, int last) {
  FolderVerdict v = FolderVerdict::kNone;
  for (int i = first; i <= last; ++i) {
    const Mark state = list.views[View::kFolders][i]->state;
    if (v == FolderVerdict::kNone && state > Mark::kNone) v = FolderVerdict::kAllMatch;
    // Once a run is a mismatch, neither test matches again, so it stays a mismatch; files still at
    // kNone before the first compared one change nothing.
    if (v == FolderVerdict::kAllMatch && state < Mark::kSame) v = FolderVerdict::kMismatch;
  }
  return v;
}

FolderVerdict DuplicateVerdict(const ListFile& list, int first, int last) {
  for (int i = first; i <= last; ++i) {
    if (list.views[View::kFolders][i]->state > Mark::kNewer) return FolderVerdict::kDuplicate;
  }
  return FolderVerdict::kNone;
}

}  // namespace

std::vector<FolderVerdict> FolderVerdicts(const ListFile& list) {
  std::vector<FolderVerdict> verdicts;
  if (list.NowN <= 0 || !list.treeIDs || !list.views[View::kFolders]) return verdicts;
  const int32_t* ids = list.treeIDs.get();
  // Ids ascend, so the last record holds the largest id and sets the size.
  verdicts.assign(static_cast<size_t>(ids[list.NowN - 1]) + 1, FolderVerdict::kNone);
  const CompareState c = list.Compared;
  // Lists that were neither compared nor searched get a full-size vector of kNone.
  if (c != CompareState::kCompared && !IsDuplicateSearch(c)) return verdicts;
  for (int first = 0; first < list.NowN;) {
    int last = first;
    while (last + 1 < list.NowN && ids[last + 1] == ids[first]) ++last;
    verdicts[static_cast<size_t>(ids[first])] =
        c == CompareState::kCompared ? ComparedVerdict(list, first, last) : DuplicateVerdict(list, first, last);
    first = last + 1;
  }
  return verdicts;
}

void FolderRangeOfId(const ListFile& list, int32_t id, int& first, int& last) {
  first = -1;
  // With -1 and -2, a loop from first to last runs zero times.
  last = -2;
  if (list.NowN <= 0 || !list.treeIDs) return;
  const int32_t* begin = list.treeIDs.get();
  const int32_t* end = begin + list.NowN;
  // equal_range only works because treeIDs ascend.
  const auto [low, high] = std::equal_range(begin, end, id);
  if (low == high) return;
  first = static_cast<int>(low - begin);
  last = static_cast<int>(high - begin) - 1;
}
