// Duplicate search: one pass over a view sorted so that equal files stand
// together; the work is quadratic only inside a run of equal files.
#include "ListFile.h"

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

}  // namespace

int ListFile::FindSameFile(int kind, int view, const Progress& progress) {
  int key = KeyForKind(kind);
  if (key == 0) return rc::kBadArgument;
  if (view < 0 || view >= kViewCount || !views[view]) throw XListFile("FindSameFile", "Index out of range", view);
  if (!ViewSortedOverAll(view, key)) throw XListFile("FindSameFile", "Sorting Error", sortKey[view]);

  FileData** v = views[view].get();
  int32_t nextGroup = 1;
  int found = 0;
  for (int32_t i = 0; i < NowN; ++i) {
    if (progress && progress() != 0) return rc::kStopped;
    FileData& f = *v[i];
    for (int32_t j = i + 1; j < NowN; ++j) {
      FileData& g = *v[j];
      if (!SameFile(kind, f, g)) {
        Raise(f, mark::kMissing);
        Raise(g, mark::kMissing);
        break;
      }
      int8_t m = f.mtime == g.mtime ? mark::kSame : mark::kTimeDiff;
      Raise(f, m);
      Raise(g, m);
      if (f.doubledIndex == 0) f.doubledIndex = nextGroup++;
      g.doubledIndex = f.doubledIndex;
    }
    if (f.state >= mark::kTimeDiff) ++found;
  }
  Compared = kind == 1 ? 4 : 5;
  CmpSameNum = found;
  return found;
}

int FindDuplicates(ListFile& list, int kind, const Progress& progress) {
  int key = KeyForKind(kind);
  if (key == 0) return rc::kBadArgument;
  list.ClearCompare();
  list.Sort(key, 1, 0, list.NowN - 1);
  return list.FindSameFile(kind, 1, progress);
}
