#include "LiveCompare.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "CodePage.h"
#include "ContentVerify.h"
#include "CrcReuse.h"
#include "PathPairing.h"

namespace {

// One side of the comparison: its records below the chosen folder, in
// folder order (View::kCompare).
struct Side : PairingSide {
  ListFile& list;
  const BaseFolder* base = nullptr;  // while pairs are verified

  Side(ListFile& l, std::string_view folder) : PairingSide(ChosenSide(l, folder, View::kCompare)), list(l) {}
};

// Calls visit(f, g) for every pair of files the comparison pairs.
template <typename Visit>
bool ForEachPair(const Side& a, const Side& b, Visit visit) {
  return ForEachPairing(a, b, [&](FileData* f, FileData* g) { return !f || !g || visit(*f, *g); });
}

bool NeedsCrc(const ListFile& list, const FileData& f) {
  return list.LFState == Origin::kFolder && !(f.validFields & field::kCrc);
}

bool HasReadFailure(const ListFile& list) {
  return std::any_of(list.scanIssues.begin(), list.scanIssues.end(), [](const ScanIssue& issue) {
    return issue.kind == ScanIssueKind::kFileUnreadable || issue.kind == ScanIssueKind::kFileChanged;
  });
}

// Reads the CRCs that can decide a mark: of files whose counterpart has the
// same size. Returns kOk, kCrcUnreadable or kStopped.
Rc ReadDeciders(Side& a, Side& b, const Progress& progress) {
  std::unordered_set<const FileData*> wantA, wantB;
  ForEachPair(a, b, [&](const FileData& f, const FileData& g) {
    if (f.size != g.size) return true;
    if (NeedsCrc(a.list, f)) wantA.insert(&f);
    if (NeedsCrc(b.list, g)) wantB.insert(&g);
    return true;
  });
  Rc result = Rc::kOk;
  for (auto [side, want] : {std::pair<Side*, std::unordered_set<const FileData*>*>{&a, &wantA}, {&b, &wantB}}) {
    if (want->empty()) {
      // Every CRC that can decide a mark is there.
      if (side->list.LFState == Origin::kFolder && !HasReadFailure(side->list)) side->list.validFields |= field::kCrc;
      continue;
    }
    Rc r = CrcPassWhere(
        side->list, [want = want](const FileData& f) { return want->count(&f) != 0; }, progress);
    if (r == Rc::kStopped) return r;
    if (r != Rc::kOk) result = r;
  }
  return result;
}

}  // namespace

Counted ComparePairBytes(const BaseFolder& baseA, const FileData& f, const BaseFolder& baseB, const FileData& g,
                         VerifyProgress& check, UnverifiedPair& failed) {
  failed = UnverifiedPair{&f, &g, 0, {}};
  check.Comparing(f);
  int fa = OpenRecordBeneath(baseA, f, false, failed.failure);
  int fb = -1;
  if (fa >= 0) {
    failed.side = 1;
    fb = OpenRecordBeneath(baseB, g, false, failed.failure);
  }
  Counted same = Rc::kCrcUnreadable;
  if (fb >= 0) {
    ReadError error;
    same = SameContent(fa, fb, f.size, check, &error);
    failed.side = error.side;
    failed.failure = error.failure;
  }
  if (fa >= 0) close(fa);
  if (fb >= 0) close(fb);
  return same;
}

namespace {

bool AlikeSizeAndCrc(const FileData& f, const FileData& g) {
  return f.size == g.size && f.CrcKey() == g.CrcKey();
}

// Byte-compares one pair the comparison found alike; marks it Ｃ when the
// bytes differ. A pair that cannot be compared keeps its marks and is
// noted.
enum class PairCheck { kKept, kMismatch, kUnverified, kStopped };
PairCheck VerifyPair(const Side& a, FileData& f, const Side& b, FileData& g, VerifyProgress& check,
                     LiveCompareResult& result) {
  if (!AlikeSizeAndCrc(f, g)) return PairCheck::kKept;
  UnverifiedPair failed;
  const Counted same = ComparePairBytes(*a.base, f, *b.base, g, check, failed);
  if (same == Rc::kStopped) return PairCheck::kStopped;
  if (!same.ok()) {
    result.unverified.push_back(failed);
    return PairCheck::kUnverified;
  }
  ++result.verifiedPairs;
  if (same.count() == 1) return PairCheck::kKept;
  ++result.mismatches;
  f.state = g.state = Mark::kCrcDiff;
  return PairCheck::kMismatch;
}

// The pairs the protocol marks.
Rc VerifyPairs(Side& a, Side& b, const TimeTolerance& tolerance, const Progress& progress, LiveCompareResult& result) {
  // The bytes to compare, for a display of the progress.
  int64_t total = 0;
  ForEachPair(a, b, [&](const FileData& f, const FileData& g) {
    if (AlikeSizeAndCrc(f, g)) total += f.size;
    return true;
  });
  VerifyProgress check(progress, total);
  const bool done = ForEachPair(a, b, [&](FileData& f, FileData& g) {
    const bool wasSame = f.state == Mark::kSame && tolerance.Equal(f.mtime, g.mtime);
    const PairCheck r = VerifyPair(a, f, b, g, check, result);
    // Identical means byte-identical once the bytes are asked about.
    if ((r == PairCheck::kMismatch || r == PairCheck::kUnverified) && wasSame) --result.identical;
    return r != PairCheck::kStopped;
  });
  return done ? Rc::kOk : Rc::kStopped;
}

}  // namespace

Counted CompareLive(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                    bool verify, const Progress& progress, LiveCompareResult& result, const TimeTolerance& tolerance) {
  result = LiveCompareResult();
  Side a(upper, upperFolder), b(lower, lowerFolder);
  Rc r = ReadDeciders(a, b, progress);
  if (r == Rc::kStopped) return r;
  result.unreadable = r != Rc::kOk;
  Counted identical = CompareBothWays(upper, upperFolder, lower, lowerFolder, progress, tolerance);
  if (!identical.ok()) return identical;
  result.identical = identical.count();
  if (verify && upper.LFState == Origin::kFolder && lower.LFState == Origin::kFolder) {
    // The files are read beneath the folders that were walked.
    BaseFolder baseA(CodePage::InternalPathToNative(upper.CurDir)), baseB(CodePage::InternalPathToNative(lower.CurDir));
    a.base = &baseA;
    b.base = &baseB;
    if (VerifyPairs(a, b, tolerance, progress, result) == Rc::kStopped) return Rc::kStopped;
    upper.CmpSameNum = lower.CmpSameNum = result.identical;
  }
  return Counted::Of(result.identical);
}
