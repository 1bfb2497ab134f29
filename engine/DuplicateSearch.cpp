// Duplicate search: one pass over a view sorted so that equal files stand
// together. Each run of equal files is settled as a whole when the pass
// reaches its first member, so a run of k files costs O(k), not k * k / 2.
#include "ListFile.h"
#include "SameFiles.h"

namespace {

// The sort key that puts the duplicates of a kind next to each other, or 0.
int KeyForKind(int kind) {
  return kind == 1 ? 19 : kind == 2 ? 20 : 0;
}

// Whether f and g hold the same file for the kind; times never decide.
bool SameFile(int kind, const FileData& f, const FileData& g) {
  if (kind == 1 && (CompareText(f.Name(), g.Name()) != 0 || CompareText(f.Ext(), g.Ext()) != 0)) return false;
  return f.size == g.size && f.CrcKey() == g.CrcKey();
}

// Marks only rise: a record keeps the strongest verdict any pair gave it.
inline void Raise(FileData& f, int8_t m) {
  if (f.state < m) f.state = m;
}

// Gives the run v[first..last] (two or more equal files) what comparing
// every pair of it would give: each member rises to ○ when another member
// has its time, else to 時, and all share the first member's group number,
// or a new one when it has none. The key orders a run by time, so members
// with equal times are neighbours.
void SettleRun(FileData* const* v, int32_t first, int32_t last, int32_t& nextGroup) {
  if (v[first]->doubledIndex == 0) v[first]->doubledIndex = nextGroup++;
  const int32_t group = v[first]->doubledIndex;
  for (int32_t k = first; k <= last; ++k) {
    FileData& f = *v[k];
    bool twin = (k > first && v[k - 1]->mtime == f.mtime) || (k < last && v[k + 1]->mtime == f.mtime);
    Raise(f, twin ? mark::kSame : mark::kTimeDiff);
    f.doubledIndex = group;
  }
}

}  // namespace

int ListFile::FindSameFile(int kind, int view, const Progress& progress) {
  int key = KeyForKind(kind);
  if (key == 0) return rc::kBadArgument;
  if (view < 0 || view >= kViewCount || !views[view]) throw XListFile("FindSameFile", "Index out of range", view);
  if (!ViewSortedOverAll(view, key)) throw XListFile("FindSameFile", "Sorting Error", sortKey[view]);

  FileData* const* v = views[view].get();
  int32_t nextGroup = 1;
  int32_t runEnd = -1;  // last position of the run settled most recently
  int found = 0;
  for (int32_t i = 0; i < NowN; ++i) {
    if (progress && progress() != 0) return rc::kStopped;
    if (i > runEnd) {
      runEnd = i;
      while (runEnd + 1 < NowN && SameFile(kind, *v[i], *v[runEnd + 1])) ++runEnd;
      if (runEnd > i) SettleRun(v, i, runEnd, nextGroup);
      // The run's last member meets the first file after it, which differs.
      if (runEnd + 1 < NowN) {
        Raise(*v[runEnd], mark::kMissing);
        Raise(*v[runEnd + 1], mark::kMissing);
      }
    }
    if (v[i]->state >= mark::kTimeDiff) ++found;
  }
  Compared = kind == 1 ? 4 : 5;
  CmpSameNum = found;
  return found;
}

int FindDuplicates(ListFile& list, int kind, const Progress& progress, bool sameFilesApart) {
  int key = KeyForKind(kind);
  if (key == 0) return rc::kBadArgument;
  list.ClearCompare();
  list.Sort(key, 1, 0, list.NowN - 1);
  int found = list.FindSameFile(kind, 1, progress);
  const bool known = list.LFState == 2 && !list.identities.empty();
  return found >= 0 && sameFilesApart && known ? SeparateSameFiles(list) : found;
}
