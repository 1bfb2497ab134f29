// Duplicate search: one pass over a view sorted so that equal files stand
// together. Each run of equal files is settled as a whole when the pass
// reaches its first member, so a run of k files costs O(k), not k * k / 2.
#include "ListFile.h"
#include "SameFiles.h"

#include <algorithm>
#include <vector>

namespace {

// The sort key that puts the duplicates of a kind next to each other, or 0.
SortKey KeyForKind(int kind) {
  return kind == 1 ? SortKey::kNameExtSizeCrcTime : kind == 2 ? SortKey::kSizeCrcTime : SortKey::kNone;
}

// Whether f and g hold the same file for the kind; times never decide.
bool SameFile(int kind, const FileData& f, const FileData& g) {
  if (kind == 1 && (CompareText(f.Name(), g.Name()) != 0 || CompareText(f.Ext(), g.Ext()) != 0)) return false;
  return f.size == g.size && f.CrcKey() == g.CrcKey();
}

// Marks only rise: a record keeps the strongest verdict any pair gave it.
inline void Raise(FileData& f, Mark m) {
  if (f.state < m) f.state = m;
}

// Gives the members (two or more equal files, in view order) what comparing
// every pair of them would give: each member rises to ○ when another member
// has its time, else to 時, and all share the first member's group number,
// or a new one when it has none. The key orders equal files by time, so
// members with equal times are neighbours.
void SettleRun(FileData* const* members, size_t n, int32_t& nextGroup) {
  if (members[0]->doubledIndex == 0) members[0]->doubledIndex = nextGroup++;
  const int32_t group = members[0]->doubledIndex;
  for (size_t k = 0; k < n; ++k) {
    FileData& f = *members[k];
    bool twin = (k > 0 && members[k - 1]->mtime == f.mtime) || (k + 1 < n && members[k + 1]->mtime == f.mtime);
    Raise(f, twin ? Mark::kSame : Mark::kTimeDiff);
    f.doubledIndex = group;
  }
}

bool SameSpelling(const FileData& f, const FileData& g) {
  return f.Name() == g.Name() && f.Ext() == g.Ext();
}

// A run of equal files by name whose names differ in letter case: on Linux
// those are different names, so each spelling is a run of its own (one
// spelling alone has no duplicate), numbered in the order of its first member.
void SettleSpellings(FileData* const* v, int32_t first, int32_t last, int32_t& nextGroup) {
  std::vector<int32_t> order(static_cast<size_t>(last - first + 1));
  for (size_t k = 0; k < order.size(); ++k) order[k] = first + static_cast<int32_t>(k);
  auto spellingLess = [v](int32_t a, int32_t b) {
    int c = v[a]->Name().compare(v[b]->Name());
    return c != 0 ? c < 0 : v[a]->Ext().compare(v[b]->Ext()) < 0;
  };
  // Each spelling's members stay in view order, hence in time order.
  std::stable_sort(order.begin(), order.end(), spellingLess);
  std::vector<std::pair<size_t, size_t>> spellings;  // [begin, end) of order
  for (size_t k = 0; k < order.size(); ++k) {
    if (k == 0 || spellingLess(order[k - 1], order[k]))
      spellings.emplace_back(k, k + 1);
    else
      spellings.back().second = k + 1;
  }
  std::sort(spellings.begin(), spellings.end(), [&](auto x, auto y) { return order[x.first] < order[y.first]; });
  std::vector<FileData*> members;
  for (auto [begin, end] : spellings) {
    members.clear();
    for (size_t k = begin; k < end; ++k) members.push_back(v[order[k]]);
    if (members.size() > 1)
      SettleRun(members.data(), members.size(), nextGroup);
    else
      Raise(*members.front(), Mark::kMissing);
  }
}

void Settle(int kind, FileData* const* v, int32_t first, int32_t last, int32_t& nextGroup) {
  const bool mixed = kind == 1 && std::any_of(v + first + 1, v + last + 1,
                                              [&](const FileData* f) { return !SameSpelling(*v[first], *f); });
  if (mixed)
    SettleSpellings(v, first, last, nextGroup);
  else
    SettleRun(v + first, static_cast<size_t>(last - first + 1), nextGroup);
}

}  // namespace

Counted ListFile::FindSameFile(int kind, View view, const Progress& progress) {
  const SortKey key = KeyForKind(kind);
  if (key == SortKey::kNone) return Rc::kBadArgument;
  if (!IsView(view) || !views[view]) throw XListFile("FindSameFile", "Index out of range", ViewIndex(view));
  if (!ViewSortedOverAll(view, key)) throw XListFile("FindSameFile", "Sorting Error", static_cast<int>(sortKey[view]));

  FileData* const* v = views[view].get();
  int32_t nextGroup = 1;
  int32_t runEnd = -1;  // last position of the run settled most recently
  int found = 0;
  for (int32_t i = 0; i < NowN; ++i) {
    if (Report(progress, ProgressPhase::kDuplicates, i + 1, NowN) != 0) return Rc::kStopped;
    if (i > runEnd) {
      runEnd = i;
      while (runEnd + 1 < NowN && SameFile(kind, *v[i], *v[runEnd + 1])) ++runEnd;
      if (runEnd > i) Settle(kind, v, i, runEnd, nextGroup);
      // The run's last member meets the first file after it, which differs.
      if (runEnd + 1 < NowN) {
        Raise(*v[runEnd], Mark::kMissing);
        Raise(*v[runEnd + 1], Mark::kMissing);
      }
    }
    if (v[i]->state >= Mark::kTimeDiff) ++found;
  }
  Compared = kind == 1 ? CompareState::kDuplicatesNameSizeCrc : CompareState::kDuplicatesSizeCrc;
  CmpSameNum = found;
  return Counted::Of(found);
}

Counted FindDuplicates(ListFile& list, int kind, const Progress& progress, bool sameFilesApart) {
  const SortKey key = KeyForKind(kind);
  if (key == SortKey::kNone) return Rc::kBadArgument;
  list.ClearCompare();
  // key names an order: the sort cannot fail.
  (void)list.Sort(key, View::kDuplicates, 0, list.NowN - 1);
  Counted found = list.FindSameFile(kind, View::kDuplicates, progress);
  const bool known = list.LFState == Origin::kFolder && !list.identities.empty();
  return found.ok() && sameFilesApart && known ? Counted::Of(SeparateSameFiles(list)) : found;
}
