#include "LiveCompare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "CodePage.h"
#include "ContentVerify.h"
#include "CrcReuse.h"

namespace {

// One side of the comparison: its records below the chosen folder, in
// folder order (view 3), with the folder text's prefix to skip.
struct Side {
  ListFile& list;
  int first = -1, last = -2;
  size_t prefix = 0;

  Side(ListFile& l, std::string_view folder) : list(l), prefix(folder.size()) {
    l.GetSubTreeRange(folder, first, last);
  }
  bool Empty() const { return first < 0 || last < first; }
  FileData* At(int i) const { return list.views[3][i]; }
};

std::string_view Below(const FileData& f, size_t prefix) {
  std::string_view folder = f.Folder();
  return folder.substr(std::min(folder.size(), prefix));
}

int ComparePath(const Side& a, const FileData& f, const Side& b, const FileData& g) {
  int c = CompareText(Below(f, a.prefix), Below(g, b.prefix));
  if (c == 0) c = CompareText(f.Name(), g.Name());
  if (c == 0) c = CompareText(f.Ext(), g.Ext());
  return c;
}

// Calls visit(runA first, runA end, runB first, runB end) for every path
// that both ranges hold (runs of records equal under the comparison's path
// criterion, positions of view 3).
template <typename Visit>
void ForEachCommonPath(const Side& a, const Side& b, Visit visit) {
  if (a.Empty() || b.Empty()) return;
  int i = a.first, j = b.first;
  while (i <= a.last && j <= b.last) {
    int c = ComparePath(a, *a.At(i), b, *b.At(j));
    if (c < 0) {
      ++i;
    } else if (c > 0) {
      ++j;
    } else {
      int ie = i + 1, je = j + 1;
      while (ie <= a.last && ComparePath(a, *a.At(i), a, *a.At(ie)) == 0) ++ie;
      while (je <= b.last && ComparePath(b, *b.At(j), b, *b.At(je)) == 0) ++je;
      visit(i, ie, j, je);
      i = ie;
      j = je;
    }
  }
}

bool NeedsCrc(const ListFile& list, const FileData& f) {
  return list.LFState == 2 && !(f.validFields & field::kCrc);
}

bool HasReadFailure(const ListFile& list) {
  return std::any_of(list.scanIssues.begin(), list.scanIssues.end(), [](const ScanIssue& issue) {
    return issue.kind == ScanIssueKind::kFileUnreadable || issue.kind == ScanIssueKind::kFileChanged;
  });
}

// Reads the CRCs that can decide a mark: of files whose counterpart has the
// same size. Returns 0, -997 or -999.
int ReadDeciders(Side& a, Side& b, const Progress& progress) {
  std::unordered_set<const FileData*> wantA, wantB;
  ForEachCommonPath(a, b, [&](int i0, int i1, int j0, int j1) {
    for (int i = i0; i < i1; ++i)
      for (int j = j0; j < j1; ++j) {
        const FileData& f = *a.At(i);
        const FileData& g = *b.At(j);
        if (f.size != g.size) continue;
        if (NeedsCrc(a.list, f)) wantA.insert(&f);
        if (NeedsCrc(b.list, g)) wantB.insert(&g);
      }
  });
  int result = 0;
  for (auto [side, want] : {std::pair<Side*, std::unordered_set<const FileData*>*>{&a, &wantA}, {&b, &wantB}}) {
    if (want->empty()) {
      // Every CRC that can decide a mark is there.
      if (side->list.LFState == 2 && !HasReadFailure(side->list)) side->list.validFields |= field::kCrc;
      continue;
    }
    int r = CrcPassWhere(
        side->list, [want = want](const FileData& f) { return want->count(&f) != 0; }, progress);
    if (r == rc::kStopped) return r;
    if (r != 0) result = r;
  }
  return result;
}

int OpenAt(const ListFile& list, const FileData& f) {
  std::string path = CodePage::InternalPathToNative(list.CurDir);
  CodePage::AppendInternalPathToNative(path, f.Folder());
  CodePage::AppendInternalToNative(path, f.Name());
  CodePage::AppendInternalToNative(path, f.Ext());
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != f.size)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Byte-compares one pair the comparison found alike; marks it Ｃ when the
// bytes differ. Returns 1 for a mismatch, 0 otherwise, -999 when stopped.
int VerifyPair(const Side& a, FileData& f, const Side& b, FileData& g, const Progress& progress,
               LiveCompareResult& result) {
  if (f.size != g.size || f.CrcKey() != g.CrcKey()) return 0;
  int fa = OpenAt(a.list, f);
  int fb = fa < 0 ? -1 : OpenAt(b.list, g);
  int same = fb < 0 ? rc::kCrcUnreadable : SameContent(fa, fb, f.size, progress);
  if (fa >= 0) close(fa);
  if (fb >= 0) close(fb);
  if (same == rc::kStopped) return same;
  if (same < 0) {
    result.unreadable = true;
    return 0;
  }
  ++result.verifiedPairs;
  if (same == 1) return 0;
  ++result.mismatches;
  f.state = g.state = mark::kCrcDiff;
  return 1;
}

// The pairs the protocol marks: in a run of equal paths, every upper file
// meets the first lower one; the other lower files meet the first upper one.
int VerifyPairs(Side& a, Side& b, const TimeTolerance& tolerance, const Progress& progress,
                LiveCompareResult& result) {
  int stopped = 0;
  ForEachCommonPath(a, b, [&](int i0, int i1, int j0, int j1) {
    for (int i = i0; i < i1 && stopped == 0; ++i) {
      FileData& f = *a.At(i);
      bool wasSame = f.state == mark::kSame && tolerance.Equal(f.mtime, b.At(j0)->mtime);
      int r = VerifyPair(a, f, b, *b.At(j0), progress, result);
      if (r == rc::kStopped) stopped = r;
      if (r == 1 && wasSame) --result.identical;
    }
    for (int j = j0 + 1; j < j1 && stopped == 0; ++j)
      if (VerifyPair(a, *a.At(i0), b, *b.At(j), progress, result) == rc::kStopped) stopped = rc::kStopped;
  });
  return stopped;
}

}  // namespace

int CompareLive(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                bool verify, const Progress& progress, LiveCompareResult& result, const TimeTolerance& tolerance) {
  result = LiveCompareResult();
  Side a(upper, upperFolder), b(lower, lowerFolder);
  int r = ReadDeciders(a, b, progress);
  if (r == rc::kStopped) return r;
  result.unreadable = r != 0;
  int identical = CompareBothWays(upper, upperFolder, lower, lowerFolder, progress, tolerance);
  if (identical < 0) return identical;
  result.identical = identical;
  if (verify && upper.LFState == 2 && lower.LFState == 2) {
    if (VerifyPairs(a, b, tolerance, progress, result) == rc::kStopped) return rc::kStopped;
    upper.CmpSameNum = lower.CmpSameNum = result.identical;
  }
  return result.identical;
}
