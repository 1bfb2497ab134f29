#include "LiveCompare.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CodePage.h"
#include "ContentVerify.h"
#include "CrcPass.h"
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

int64_t SizeOf(const std::unordered_set<const FileData*>& records) {
  int64_t bytes = 0;
  for (const FileData* f : records) bytes += f->size;
  return bytes;
}

// Reads the CRCs that can decide a mark: of files whose counterpart has the
// same size (any pair when fieldMask leaves the size out; none when it
// leaves the content out). inStep: the pairs of one size of two lists made
// from folders are read together, once each, their bytes compared as their
// CRCs are taken (the answers kept in compared by upper file). check: a byte
// check follows, whose most is counted into the whole reading so that the
// progress shows it from the start; readBytes gets what the passes read.
// Returns kOk, kCrcUnreadable or kStopped.
Rc ReadDeciders(Side& a, Side& b, uint32_t fieldMask, bool check, bool inStep, const Progress& progress,
                std::unordered_map<const FileData*, int8_t>& compared, int64_t& readBytes) {
  readBytes = 0;
  // Two list files: every CRC there is was read with them.
  if (a.list.LFState != Origin::kFolder && b.list.LFState != Origin::kFolder) return Rc::kOk;
  std::unordered_set<const FileData*> wantA, wantB;
  std::vector<PairedFiles> pairs;
  int64_t checkBytes = 0, pairedBytes = 0;
  const bool content = (fieldMask & field::kCrc) || (a.list.digests.Any() && b.list.digests.Any());
  ForEachPair(a, b, [&](FileData& f, FileData& g) {
    if (!content || ((fieldMask & field::kSize) && f.size != g.size)) return true;
    checkBytes += f.size;
    if (inStep && f.size == g.size && (NeedsCrc(a.list, f) || NeedsCrc(b.list, g))) {
      pairs.push_back(PairedFiles{&f, &g});
      pairedBytes += f.size;
      return true;
    }
    if (NeedsCrc(a.list, f)) wantA.insert(&f);
    if (NeedsCrc(b.list, g)) wantB.insert(&g);
    return true;
  });
  // The paired pass counts the bytes of its upper files, then each side's own.
  const int64_t bytesA = SizeOf(wantA);
  readBytes = pairedBytes + bytesA + SizeOf(wantB);
  const int64_t whole = readBytes + (check ? checkBytes : 0);
  Rc result = Rc::kOk;
  if (!pairs.empty()) {
    result = CrcPassPaired(a.list, b.list, pairs, PartOfReading(progress, 0, whole));
    if (result == Rc::kStopped) return result;
    for (const PairedFiles& pair : pairs)
      if (pair.same >= 0) compared.emplace(pair.upper, pair.same);
  }
  for (auto [side, want] : {std::pair<Side*, std::unordered_set<const FileData*>*>{&a, &wantA}, {&b, &wantB}}) {
    if (want->empty()) {
      // Every CRC that can decide a mark is there.
      if (side->list.LFState == Origin::kFolder && !HasReadFailure(side->list)) side->list.validFields |= field::kCrc;
      continue;
    }
    const Progress part = PartOfReading(progress, pairedBytes + (side == &a ? 0 : bytesA), whole);
    Rc r = CrcPassWhere(
        side->list, [want = want](const FileData& f) { return want->count(&f) != 0; }, part);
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
                     const std::unordered_map<const FileData*, int8_t>& compared, LiveCompareResult& result) {
  if (!AlikeSizeAndCrc(f, g)) return PairCheck::kKept;
  UnverifiedPair failed;
  Counted same = Rc::kOk;
  if (auto it = compared.find(&f); it != compared.end()) {
    // Compared while their CRCs were taken: the bytes count now.
    check.Comparing(f);
    same = f.size > 0 && check.Compared(f.size) != 0 ? Counted(Rc::kStopped) : Counted::Of(it->second);
  } else {
    same = ComparePairBytes(*a.base, f, *b.base, g, check, failed);
  }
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

// The pairs the protocol marks; read: the bytes the CRC passes before read.
Rc VerifyPairs(Side& a, Side& b, const TimeTolerance& tolerance, const Progress& progress, int64_t read,
               const std::unordered_map<const FileData*, int8_t>& compared, LiveCompareResult& result) {
  // The bytes to compare, for a display of the progress.
  int64_t total = 0;
  ForEachPair(a, b, [&](const FileData& f, const FileData& g) {
    if (AlikeSizeAndCrc(f, g)) total += f.size;
    return true;
  });
  VerifyProgress check(progress, total, read);
  const bool done = ForEachPair(a, b, [&](FileData& f, FileData& g) {
    const bool wasSame = f.state == Mark::kSame && tolerance.Equal(f.mtime, g.mtime);
    const PairCheck r = VerifyPair(a, f, b, g, check, compared, result);
    // Identical means byte-identical once the bytes are asked about.
    if ((r == PairCheck::kMismatch || r == PairCheck::kUnverified) && wasSame) --result.identical;
    return r != PairCheck::kStopped;
  });
  return done ? Rc::kOk : Rc::kStopped;
}

}  // namespace

Rc IndexForComparison(const std::vector<ListFile*>& lists) {
  std::vector<ListFile*> indexed;
  for (ListFile* list : lists) {
    list->views[View::kDuplicates].reset();
    if (list->NowN > 0) indexed.push_back(list);
  }
  return BuildTreeIndexes(indexed);
}

Counted CompareLive(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                    bool verify, const Progress& progress, LiveCompareResult& result, const TimeTolerance& tolerance,
                    uint32_t fieldMask) {
  result = LiveCompareResult();
  Side a(upper, upperFolder), b(lower, lowerFolder);
  const bool check = verify && upper.LFState == Origin::kFolder && lower.LFState == Origin::kFolder;
  std::unordered_map<const FileData*, int8_t> compared;
  int64_t read = 0;
  Rc r = ReadDeciders(a, b, fieldMask, check, check && !upper.digests.Any() && !lower.digests.Any(), progress,
                      compared, read);
  if (r == Rc::kStopped) return r;
  result.unreadable = r != Rc::kOk;
  Counted identical = CompareBothWays(upper, upperFolder, lower, lowerFolder, progress, tolerance, fieldMask);
  if (!identical.ok()) return identical;
  result.identical = identical.count();
  if (check) {
    // The files are read beneath the folders that were walked.
    BaseFolder baseA(CodePage::InternalPathToNative(upper.CurDir)), baseB(CodePage::InternalPathToNative(lower.CurDir));
    a.base = &baseA;
    b.base = &baseB;
    if (VerifyPairs(a, b, tolerance, progress, read, compared, result) == Rc::kStopped) return Rc::kStopped;
    upper.CmpSameNum = lower.CmpSameNum = result.identical;
  }
  return Counted::Of(result.identical);
}
