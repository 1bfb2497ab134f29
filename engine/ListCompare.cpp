// List comparison: a merge of two ranges in folder order that marks every
// file of one list against its counterpart in the other.
#include "ListFile.h"

#include <algorithm>

#include "PathPairing.h"

namespace {

template <typename T>
inline int Order(T a, T b) {
  return (a < b) ? -1 : (a > b) ? 1 : 0;
}

// Marks f and its counterpart g; true when they are identical. Times the
// tolerance takes as equal are the same time.
bool MarkPair(FileData& f, FileData& g, uint32_t fieldMask, const TimeTolerance& tolerance) {
  // Values are compared, never subtracted: 64-bit sizes and times.
  if (fieldMask & field::kSize) {
    if (int c = Order(f.size, g.size); c != 0) {
      f.state = c < 0 ? Mark::kSmaller : Mark::kLarger;
      g.state = c < 0 ? Mark::kLarger : Mark::kSmaller;
      return false;
    }
  }
  if ((fieldMask & field::kCrc) && f.CrcKey() != g.CrcKey()) {
    f.state = g.state = Mark::kCrcDiff;
    return false;
  }
  if ((fieldMask & field::kTime) && !tolerance.Equal(f.mtime, g.mtime)) {
    if (int c = Order(f.mtime, g.mtime); c != 0) {
      f.state = c < 0 ? Mark::kOlder : Mark::kNewer;
      g.state = c < 0 ? Mark::kNewer : Mark::kOlder;
      return false;
    }
  }
  f.state = g.state = Mark::kSame;
  return true;
}

bool ValidRange(const ListFile& list, View view, int start, int end) {
  return IsView(view) && list.views[view] && start >= 0 && start < list.NowN && end >= 0 && end < list.NowN;
}

}  // namespace

namespace {

// Marks the records of side a against their partners in b (see
// ForEachPairing); b's records without a partner are left to the call in
// the other direction. Returns the count of identical pairs or kStopped.
Counted MarkAgainst(const PairingSide& a, const PairingSide& b, uint32_t fieldMask, const Progress& progress,
                    const TimeTolerance& tolerance) {
  const auto unmarked = [&](const FileData* f) { return f->state == Mark::kNone && a.Holds(*f); };
  const int total = a.Count();  // a walk of the range when folders share it: once
  // Called the other way round after a comparison that paired almost every
  // file, there is usually nothing left to look for.
  if (total > 0 && std::none_of(a.records + a.first, a.records + a.last + 1, unmarked)) {
    for (int i = a.first; i <= a.last; ++i)
      if (Report(progress, ProgressPhase::kCompare, i - a.first + 1, total) != 0) return Rc::kStopped;
    return Counted::Of(0);
  }
  int count = 0;
  int64_t done = 0;
  bool stopped = false;
  ForEachPairing(a, b, [&](FileData* f, FileData* g) {
    if (!f) return true;
    if (Report(progress, ProgressPhase::kCompare, ++done, total) != 0) return !(stopped = true);
    if (f->state != Mark::kNone) return true;  // marked already, by the other direction
    if (!g)
      f->state = Mark::kMissing;
    else if (MarkPair(*f, *g, fieldMask, tolerance))
      ++count;
    return true;
  });
  return stopped ? Counted(Rc::kStopped) : Counted::Of(count);
}

}  // namespace

Counted ListFile::CompareListFile(int start, int end, int prefix, ListFile& other, int otherStart, int otherEnd,
                                  int otherPrefix, uint32_t fieldMask, View view, const Progress& progress,
                                  const TimeTolerance& tolerance) {
  if (!ValidRange(*this, view, start, end) || !ValidRange(other, view, otherStart, otherEnd))
    throw XListFile("CompareListFile", "Index out of range", start);
  PairingSide a{views[view].get(), start, end, static_cast<size_t>(std::max(prefix, 0)), {}};
  PairingSide b{other.views[view].get(), otherStart, otherEnd, static_cast<size_t>(std::max(otherPrefix, 0)), {}};
  return CompareSides(a, other, b, fieldMask, view, progress, tolerance);
}

Counted ListFile::CompareSides(const PairingSide& a, ListFile& other, const PairingSide& b, uint32_t fieldMask,
                               View view, const Progress& progress, const TimeTolerance& tolerance) {
  if (!ViewSortedOverAll(view, SortKey::kFolderNameExt))
    throw XListFile("CompareListFile", "Sorting Error", static_cast<int>(sortKey[view]));
  if (!other.ViewSortedOverAll(view, SortKey::kFolderNameExt))
    throw XListFile("CompareListFile", "LSorting Error", static_cast<int>(other.sortKey[view]));
  const Counted marked = MarkAgainst(a, b, fieldMask, progress, tolerance);
  if (!marked.ok()) return marked;
  const int count = marked.count();

  if (Compared == CompareState::kSecondWay) {
    Compared = CompareState::kCompared;
    ComparedIndex = other.Index;
    LFNameCompared = CutText(other.LFName);
  } else {
    Compared = CompareState::kFirstWay;
    CmpSameNum = count;
    CmpRangeNum = a.Count();
  }
  if (other.Compared == CompareState::kFirstWay) {
    other.Compared = CompareState::kCompared;
    other.ComparedIndex = Index;
    other.LFNameCompared = CutText(LFName);
  } else {
    other.Compared = CompareState::kSecondWay;
    other.CmpSameNum = count;
    other.CmpRangeNum = b.Count();
  }
  return marked;
}

int ListFile::ClearCompare() {
  Compared = CompareState::kNone;
  ComparedIndex = -1;
  CmpSameNum = -1;
  CmpRangeNum = -1;
  for (int i = 0; i < NowN; ++i) {
    views[View::kAsRead][i]->state = Mark::kNone;
    views[View::kAsRead][i]->doubledIndex = 0;
  }
  return NowN;
}

namespace {

// Against a list without records every file of the side is missing there.
void MarkMissing(const PairingSide& side) {
  for (int i = side.first; side.records && i <= side.last; ++i)
    if (side.Holds(*side.records[i])) side.records[i]->state = Mark::kMissing;
}

// What a comparison in both directions leaves in a list's statistics.
void NoteCompared(ListFile& list, const ListFile& other, int same, int range) {
  list.Compared = CompareState::kCompared;
  list.ComparedIndex = other.Index;
  list.LFNameCompared = ListFile::CutText(other.LFName);
  list.CmpSameNum = same;
  list.CmpRangeNum = range;
}

}  // namespace

Counted CompareBothWays(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                        const Progress& progress, const TimeTolerance& tolerance, uint32_t fieldMask) {
  upper.ClearCompare();
  lower.ClearCompare();
  const PairingSide a = ChosenSide(upper, upperFolder, View::kCompare),
                    b = ChosenSide(lower, lowerFolder, View::kCompare);
  if ((upper.NowN > 0 && a.Count() == 0) || (lower.NowN > 0 && b.Count() == 0))
    throw XListFile("CompareListFile", "Index out of range", a.records ? a.first : -1);
  if (upper.NowN == 0 || lower.NowN == 0) {
    MarkMissing(a);
    MarkMissing(b);
    NoteCompared(upper, lower, 0, a.Count());
    NoteCompared(lower, upper, 0, b.Count());
    return Counted::Of(0);
  }
  Counted count = upper.CompareSides(a, lower, b, fieldMask, View::kCompare, progress, tolerance);
  if (!count.ok()) return count;
  Counted reverse = lower.CompareSides(b, upper, a, fieldMask, View::kCompare, progress, tolerance);
  return reverse.ok() ? count : reverse;
}

bool ComparableFolder(const ListFile& list, std::string_view folder) {
  if (list.NowN == 0) return folder.empty();
  int first = -1, last = -2;
  list.GetSubTreeRange(folder, first, last);
  return first >= 0;
}

uint32_t ComparedFields(const ListFile& list) {
  return list.NowN > 0 ? list.validFields : field::kAllData;
}
