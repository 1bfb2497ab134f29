// List comparison: a merge of two ranges in folder order that marks every
// file of one list against its counterpart in the other.
#include "ListFile.h"

#include <algorithm>

namespace {

template <typename T>
inline int Order(T a, T b) {
  return (a < b) ? -1 : (a > b) ? 1 : 0;
}

// The folder text below the chosen folder; a folder shorter than the skip
// (only possible with a range outside the chosen folder) counts as empty.
inline std::string_view FolderBelow(const FileData& f, int skip) {
  std::string_view folder = f.Folder();
  return folder.substr(std::min(folder.size(), static_cast<size_t>(std::max(skip, 0))));
}

int ComparePaths(const FileData& f, int prefix, const FileData& g, int otherPrefix) {
  int c = CompareText(FolderBelow(f, prefix), FolderBelow(g, otherPrefix));
  if (c == 0) c = CompareText(f.Name(), g.Name());
  if (c == 0) c = CompareText(f.Ext(), g.Ext());
  return c;
}

// Marks f and its counterpart g; true when they are identical. Times the
// tolerance takes as equal are the same time.
bool MarkPair(FileData& f, FileData& g, uint32_t fieldMask, const TimeTolerance& tolerance) {
  // Values are compared, never subtracted: 64-bit sizes and times.
  if (fieldMask & field::kSize) {
    if (int c = Order(f.size, g.size); c != 0) {
      f.state = c < 0 ? mark::kSmaller : mark::kLarger;
      g.state = c < 0 ? mark::kLarger : mark::kSmaller;
      return false;
    }
  }
  if ((fieldMask & field::kCrc) && f.CrcKey() != g.CrcKey()) {
    f.state = g.state = mark::kCrcDiff;
    return false;
  }
  if ((fieldMask & field::kTime) && !tolerance.Equal(f.mtime, g.mtime)) {
    if (int c = Order(f.mtime, g.mtime); c != 0) {
      f.state = c < 0 ? mark::kOlder : mark::kNewer;
      g.state = c < 0 ? mark::kNewer : mark::kOlder;
      return false;
    }
  }
  f.state = g.state = mark::kSame;
  return true;
}

bool ValidRange(const ListFile& list, int view, int start, int end) {
  return view >= 0 && view < ListFile::kViewCount && list.views[view] && start >= 0 && start < list.NowN && end >= 0 &&
         end < list.NowN;
}

}  // namespace

int ListFile::CompareListFile(int start, int end, int prefix, ListFile& other, int otherStart, int otherEnd,
                              int otherPrefix, uint32_t fieldMask, int view, const Progress& progress,
                              const TimeTolerance& tolerance) {
  if (!ValidRange(*this, view, start, end) || !ValidRange(other, view, otherStart, otherEnd))
    throw XListFile("CompareListFile", "Index out of range", start);
  if (!ViewSortedOverAll(view, 6)) throw XListFile("CompareListFile", "Sorting Error", sortKey[view]);
  if (!other.ViewSortedOverAll(view, 6)) throw XListFile("CompareListFile", "LSorting Error", other.sortKey[view]);

  FileData** a = views[view].get();
  FileData** b = other.views[view].get();
  int count = 0;
  // Both ranges ascend, so every record of B before the current position
  // sorts before every later record of A: the walk through B never goes back.
  int resume = otherStart;
  for (int i = start; i <= end; ++i) {
    if (progress && progress() != 0) return rc::kStopped;
    FileData& f = *a[i];
    if (f.state != mark::kNone) continue;  // marked already, by the other direction
    for (int j = resume; j <= otherEnd; ++j) {
      int c = ComparePaths(f, prefix, *b[j], otherPrefix);
      if (c < 0) {
        f.state = mark::kMissing;  // B would hold f before b[j]
        resume = j;
        break;
      }
      if (c == 0) {
        if (MarkPair(f, *b[j], fieldMask, tolerance)) ++count;
        resume = j;
        break;
      }
      if (j == otherEnd) {
        f.state = mark::kMissing;  // B's range is exhausted
        resume = j;
      }
    }
  }

  if (Compared == 2) {
    Compared = 3;
    ComparedIndex = other.Index;
    LFNameCompared = CutText(other.LFName);
  } else {
    Compared = 1;
    CmpSameNum = count;
    CmpRangeNum = end - start + 1;
  }
  if (other.Compared == 1) {
    other.Compared = 3;
    other.ComparedIndex = Index;
    other.LFNameCompared = CutText(LFName);
  } else {
    other.Compared = 2;
    other.CmpSameNum = count;
    other.CmpRangeNum = otherEnd - otherStart + 1;
  }
  return count;
}

int ListFile::ClearCompare() {
  Compared = 0;
  ComparedIndex = -1;
  CmpSameNum = -1;
  CmpRangeNum = -1;
  for (int i = 0; i < NowN; ++i) {
    views[0][i]->state = mark::kNone;
    views[0][i]->doubledIndex = 0;
  }
  return NowN;
}

int CompareBothWays(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                    const Progress& progress, const TimeTolerance& tolerance) {
  upper.ClearCompare();
  lower.ClearCompare();
  int start = -1, end = -2, otherStart = -1, otherEnd = -2;
  upper.GetSubTreeRange(upperFolder, start, end);
  lower.GetSubTreeRange(lowerFolder, otherStart, otherEnd);
  int prefix = static_cast<int>(upperFolder.size());
  int otherPrefix = static_cast<int>(lowerFolder.size());
  int count = upper.CompareListFile(start, end, prefix, lower, otherStart, otherEnd, otherPrefix, field::kCompareMask,
                                    3, progress, tolerance);
  if (count < 0) return count;
  int reverse = lower.CompareListFile(otherStart, otherEnd, otherPrefix, upper, start, end, prefix, field::kCompareMask,
                                      3, progress, tolerance);
  return reverse < 0 ? reverse : count;
}
