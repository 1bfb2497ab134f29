#include "MovedFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "CodePage.h"
#include "ContentVerify.h"
#include "CrcPass.h"
#include "PathPairing.h"

namespace {

constexpr uint32_t kSizeAndCrc = field::kSize | field::kCrc;

// One side's records marked missing in the compared range, in folder order.
struct Side {
  ListFile& list;
  std::vector<FileData*> missing;
  std::unique_ptr<BaseFolder> base;  // while pairs of folders are read

  Side(ListFile& l, std::string_view folder) : list(l) {
    int first = -1, last = -2;
    if (l.NowN > 0) l.GetSubTreeRange(folder, first, last);
    for (int i = first; i >= 0 && i <= last; ++i)
      if (l.views[View::kCompare][i]->state == Mark::kMissing) missing.push_back(l.views[View::kCompare][i]);
  }
  bool Live() const { return list.LFState == Origin::kFolder; }
};

std::unordered_set<int64_t> SizesOf(const std::vector<FileData*>& records) {
  std::unordered_set<int64_t> sizes;
  for (const FileData* g : records)
    if (g->validFields & field::kSize) sizes.insert(g->size);
  return sizes;
}

// The missing files of one side without a CRC that some missing file of the
// other could match by size (none unless the side is live), and their bytes.
std::unordered_set<const FileData*> CandidatesToRead(bool live, const std::vector<FileData*>& missing,
                                                     const std::vector<FileData*>& otherMissing, int64_t& bytes) {
  std::unordered_set<const FileData*> want;
  bytes = 0;
  if (!live) return want;
  const std::unordered_set<int64_t> sizes = SizesOf(otherMissing);
  for (const FileData* f : missing)
    if ((f->validFields & kSizeAndCrc) == field::kSize && sizes.count(f->size) && want.insert(f).second)
      bytes += f->size;
  return want;
}

// The most bytes the byte check can compare: a pair is one of a's missing
// files with a size some missing file of b has.
int64_t CheckBound(const std::vector<FileData*>& missingA, const std::vector<FileData*>& missingB) {
  const std::unordered_set<int64_t> sizes = SizesOf(missingB);
  int64_t bytes = 0;
  for (const FileData* f : missingA)
    if ((f->validFields & field::kSize) && sizes.count(f->size)) bytes += f->size;
  return bytes;
}

// The bytes the search reads at most, known before it reads any.
struct ReadingPlan {
  int64_t bytesA = 0, bytesB = 0, check = 0;
  std::unordered_set<const FileData*> wantA, wantB;

  ReadingPlan(bool liveA, const std::vector<FileData*>& missingA, bool liveB, const std::vector<FileData*>& missingB)
      : wantA(CandidatesToRead(liveA, missingA, missingB, bytesA)),
        wantB(CandidatesToRead(liveB, missingB, missingA, bytesB)) {
    if (liveA && liveB) check = CheckBound(missingA, missingB);
  }
  int64_t Read() const { return bytesA + bytesB; }
  int64_t Whole() const { return Read() + check; }
};

// Reads the CRCs of want, side's candidates. The pass leaves the list's
// field bits as they were: these CRCs decide no mark. Returns kOk,
// kCrcUnreadable or kStopped.
Rc ReadCandidateCrcs(Side& side, const std::unordered_set<const FileData*>& want, const Progress& progress) {
  if (want.empty()) return Rc::kOk;
  uint32_t fields = side.list.validFields;
  Rc r = CrcPassWhere(
      side.list, [&want](const FileData& f) { return want.count(&f) != 0; }, progress);
  side.list.validFields = fields;
  return r;
}

enum class Verdict { kSame, kDiffer, kUnread, kStopped };

using FilePair = std::pair<const FileData*, const FileData*>;
// Pairs whose bytes were compared already, and what that found.
using Compared = std::map<FilePair, Verdict>;

// Reads both files of a pair; failed says why when they cannot be read.
Verdict ReadPair(Side& a, const FileData& f, Side& b, const FileData& g, VerifyProgress& check,
                 UnverifiedPair& failed) {
  for (Side* side : {&a, &b})
    if (!side->base) side->base = std::make_unique<BaseFolder>(CodePage::InternalPathToNative(side->list.CurDir));
  const Counted same = ComparePairBytes(*a.base, f, *b.base, g, check, failed);
  if (same == Rc::kStopped) return Verdict::kStopped;
  if (!same.ok()) return Verdict::kUnread;
  return same.count() == 1 ? Verdict::kSame : Verdict::kDiffer;
}

// Whether two files on both ends of a candidate pair are byte-identical,
// read now unless compared holds the answer.
Verdict SameBytes(Side& a, const FileData& f, Side& b, const FileData& g, VerifyProgress& check,
                  const Compared& compared, MovedFilesResult& result) {
  auto known = compared.find({&f, &g});
  UnverifiedPair failed;
  const Verdict verdict = known != compared.end() ? known->second : ReadPair(a, f, b, g, check, failed);
  if (verdict == Verdict::kUnread) result.unreadable.push_back(failed);
  if (verdict == Verdict::kDiffer) ++result.mismatches;
  return verdict;
}

// What decides whether a candidate pair (same size and CRC) holds the same
// content: the strongest evidence both records offer, a strong digest where
// both carry one, the bytes where both lists come from folders, else the CRC.
MoveBasis BasisOf(const Side& a, const FileData& f, const Side& b, const FileData& g) {
  const ListDigests& da = a.list.digests;
  const ListDigests& db = b.list.digests;
  if (da.Any() && da.kind == db.kind && da.Of(f) && db.Of(g)) return MoveBasis::kDigest;
  return a.Live() && b.Live() ? MoveBasis::kBytes : MoveBasis::kCrc;
}

// The one place that decides whether a candidate pair holds the same
// content, and on what it rests (BasisOf).
Verdict SameContentOf(Side& a, const FileData& f, Side& b, const FileData& g, VerifyProgress& check,
                      const Compared& compared, MovedFilesResult& result, MoveBasis& basis) {
  basis = BasisOf(a, f, b, g);
  if (basis == MoveBasis::kDigest) {
    const ListDigests& digests = a.list.digests;
    return std::memcmp(digests.Of(f), b.list.digests.Of(g), DigestSize(digests.kind)) == 0 ? Verdict::kSame
                                                                                           : Verdict::kDiffer;
  }
  if (basis == MoveBasis::kBytes) {
    return SameBytes(a, f, b, g, check, compared, result);
  }
  return Verdict::kSame;
}

// Files of one size and CRC on each side, in folder order.
struct Group {
  std::vector<const FileData*> a, b;
};

std::string NameKey(const FileData& f) {
  std::string key(f.Name());
  key += '/';  // never part of a name: "a.b" + "" stays apart from "a" + ".b"
  key.append(f.Ext());
  return key;
}

// The pairs of a group that names settle (a name once on each side), or the
// only pair of a group of two; the rest goes to ambiguous when both sides
// keep some. Linear in the group's size: a group may hold every file.
std::vector<std::pair<const FileData*, const FileData*>> PairGroup(const Group& group,
                                                                   std::vector<AmbiguousMove>& ambiguous) {
  if (group.a.size() == 1 && group.b.size() == 1) return {{group.a[0], group.b[0]}};
  struct Named {
    int inA = 0, inB = 0;
    const FileData* b = nullptr;
  };
  std::unordered_map<std::string, Named> names;
  names.reserve(group.a.size() + group.b.size());
  for (const FileData* f : group.a) ++names[NameKey(*f)].inA;
  for (const FileData* g : group.b) {
    Named& named = names[NameKey(*g)];
    ++named.inB;
    named.b = g;
  }
  const auto unique = [](const Named& named) { return named.inA == 1 && named.inB == 1; };
  std::vector<std::pair<const FileData*, const FileData*>> pairs;
  AmbiguousMove rest;
  for (const FileData* f : group.a) {
    const Named& named = names[NameKey(*f)];
    if (unique(named))
      pairs.emplace_back(f, named.b);
    else
      rest.a.push_back(f);
  }
  for (const FileData* g : group.b)
    if (!unique(names[NameKey(*g)])) rest.b.push_back(g);
  if (!rest.a.empty() && !rest.b.empty()) ambiguous.push_back(std::move(rest));
  return pairs;
}

// Between two folders the bytes decide every pair, and the CRCs serve only
// to group files: files of one size that all pair up by names each side
// has once (or the only file of a size on each side) and all hold the same
// bytes pair just so under any grouping by size and CRC, so their CRCs
// need not be read. Each file is then read once, not twice.
struct BySize {
  std::vector<FilePair> pairs;  // sizes whose files all pair by name
  std::vector<size_t> ends;     // pairs[ends[k - 1] .. ends[k]) are one size's
  int64_t bytes = 0;            // of the pairs' files on a's side
};

BySize PairsBySize(const Side& a, const Side& b) {
  std::unordered_map<int64_t, Group> sizes;
  for (const FileData* f : a.missing)
    if (f->validFields & field::kSize) sizes[f->size].a.push_back(f);
  for (const FileData* g : b.missing) {
    auto group = sizes.find(g->size);
    if ((g->validFields & field::kSize) && group != sizes.end()) group->second.b.push_back(g);
  }
  BySize result;
  for (const auto& [size, group] : sizes) {
    if (group.b.size() != group.a.size()) continue;
    std::vector<AmbiguousMove> rest;
    std::vector<FilePair> pairs = PairGroup(group, rest);
    if (pairs.size() != group.a.size()) continue;
    for (const FilePair& pair : pairs) result.bytes += pair.first->size;
    result.pairs.insert(result.pairs.end(), pairs.begin(), pairs.end());
    result.ends.push_back(result.pairs.size());
  }
  return result;
}

// What a pass over a list leaves changed in records it reads: each record
// gets back its fields, and each list its field bits and issues.
class KeptRecords {
 public:
  KeptRecords(const std::vector<ListFile*>& lists, const std::vector<PairedFiles>& pairs) {
    for (ListFile* list : lists) lists_.push_back({list, list->validFields, list->scanIssues.size()});
    for (const PairedFiles& pair : pairs)
      for (FileData* f : {pair.upper, pair.lower}) records_.push_back({f, f->size, f->mtime, f->crc, f->validFields});
  }
  ~KeptRecords() {
    for (const Record& r : records_) {
      r.record->size = r.size;
      r.record->mtime = r.mtime;
      r.record->crc = r.crc;
      r.record->validFields = r.fields;
    }
    for (const List& l : lists_) {
      l.list->validFields = l.fields;
      l.list->scanIssues.resize(l.issues);
    }
  }
  KeptRecords(const KeptRecords&) = delete;
  KeptRecords& operator=(const KeptRecords&) = delete;

 private:
  struct Record {
    FileData* record;
    int64_t size, mtime;
    uint16_t crc;
    uint32_t fields;
  };
  struct List {
    ListFile* list;
    uint32_t fields;
    size_t issues;
  };
  std::vector<Record> records_;
  std::vector<List> lists_;
};

// Compares the pairs of PairsBySize, each file read once on the reading
// threads (CrcPassPaired); a size whose pairs all hold the same bytes gives
// its moves and its files leave the sides' candidates. Others keep their
// verdicts in compared for the search by size and CRC; a pair that could
// not be compared so (unreadable, changed since the walk) is read again,
// with its reason, by the search. The records and lists are left as they
// were: these CRCs decide nothing. read gets the bytes read for a's files.
Rc SettleBySize(Side& a, Side& b, const BySize& bySize, const Progress& progress, int64_t& read, Compared& compared,
                MovedFilesResult& result) {
  read = 0;
  if (bySize.pairs.empty()) return Rc::kOk;
  std::vector<PairedFiles> paired;
  paired.reserve(bySize.pairs.size());
  // The sides' own records: the pass may write to them, KeptRecords undoes it.
  for (const auto& [f, g] : bySize.pairs) paired.push_back({const_cast<FileData*>(f), const_cast<FileData*>(g)});
  {
    const KeptRecords kept({&a.list, &b.list}, paired);
    // Its reading is the byte check's: the display names it so.
    const Progress asCheck = [&progress](const ProgressEvent& event) {
      const ProgressPhase phase = event.phase == ProgressPhase::kCrc ? ProgressPhase::kVerify : event.phase;
      return Report(progress, phase, event.done, event.total, event.path);
    };
    if (CrcPassPaired(a.list, b.list, paired, asCheck) == Rc::kStopped) return Rc::kStopped;
    read = a.list.crcEngine.passRead;
  }
  std::unordered_set<const FileData*> settled;
  size_t begin = 0;
  for (size_t end : bySize.ends) {
    bool same = true;
    for (size_t k = begin; k < end; ++k) {
      const int8_t verdict = paired[k].same;
      if (verdict >= 0) compared.emplace(bySize.pairs[k], verdict == 1 ? Verdict::kSame : Verdict::kDiffer);
      same = same && verdict == 1;
    }
    if (same) {
      for (size_t k = begin; k < end; ++k) {
        result.moves.push_back({bySize.pairs[k].first, bySize.pairs[k].second, MoveBasis::kBytes});
        settled.insert(bySize.pairs[k].first);
        settled.insert(bySize.pairs[k].second);
      }
    }
    begin = end;
  }
  for (Side* side : {&a, &b})
    side->missing.erase(std::remove_if(side->missing.begin(), side->missing.end(),
                                       [&settled](const FileData* f) { return settled.count(f) != 0; }),
                        side->missing.end());
  return Rc::kOk;
}

// For a display of the progress: the bytes of the pairs whose files are to
// be compared.
int64_t BytesToCompare(const Side& a, const Side& b,
                       const std::vector<std::pair<const FileData*, const FileData*>>& pairs,
                       const Compared& compared) {
  int64_t total = 0;
  for (const auto& [f, g] : pairs)
    if (BasisOf(a, *f, b, *g) == MoveBasis::kBytes && !compared.count({f, g})) total += f->size;
  return total;
}

}  // namespace

Counted FindMovedFiles(ListFile& a, std::string_view folderA, ListFile& b, std::string_view folderB,
                       const Progress& progress, MovedFilesResult& result) {
  result = MovedFilesResult();
  Side sideA(a, folderA), sideB(b, folderB);
  if (sideA.missing.empty() || sideB.missing.empty()) return Counted::Of(0);
  std::unordered_map<const FileData*, size_t> orderA;
  for (const FileData* f : sideA.missing) orderA.emplace(f, orderA.size());

  // The whole reading is known before it starts (but for sizes whose pairs
  // by name turn out to differ, which the search by CRC then reads too).
  const bool byBytes = sideA.Live() && sideB.Live() && !a.digests.Any() && !b.digests.Any();
  const BySize bySize = byBytes ? PairsBySize(sideA, sideB) : BySize();
  std::unordered_set<const FileData*> inPairs;
  for (const auto& [f, g] : bySize.pairs) inPairs.insert(f), inPairs.insert(g);
  std::vector<FileData*> restA, restB;
  for (auto [side, rest] : {std::pair<Side*, std::vector<FileData*>*>{&sideA, &restA}, {&sideB, &restB}})
    for (FileData* f : side->missing)
      if (!inPairs.count(f)) rest->push_back(f);
  const int64_t whole = bySize.bytes + ReadingPlan(sideA.Live(), restA, sideB.Live(), restB).Whole();
  Compared compared;
  int64_t before = 0;
  if (SettleBySize(sideA, sideB, bySize, PartOfReading(progress, 0, whole), before, compared, result) == Rc::kStopped)
    return Rc::kStopped;
  const ReadingPlan plan(sideA.Live(), sideA.missing, sideB.Live(), sideB.missing);
  if (ReadCandidateCrcs(sideA, plan.wantA, PartOfReading(progress, before, whole)) == Rc::kStopped ||
      ReadCandidateCrcs(sideB, plan.wantB, PartOfReading(progress, before + plan.bytesA, whole)) == Rc::kStopped)
    return Rc::kStopped;

  std::map<std::pair<int64_t, uint16_t>, Group> groups;
  for (const FileData* f : sideA.missing)
    if ((f->validFields & kSizeAndCrc) == kSizeAndCrc) groups[{f->size, f->crc}].a.push_back(f);
  for (const FileData* g : sideB.missing) {
    auto group = groups.find({g->size, g->crc});
    if ((g->validFields & kSizeAndCrc) == kSizeAndCrc && group != groups.end()) group->second.b.push_back(g);
  }
  std::vector<std::pair<const FileData*, const FileData*>> pairs;
  for (const auto& [key, group] : groups) {
    if (group.b.empty()) continue;
    for (const auto& pair : PairGroup(group, result.ambiguous)) pairs.push_back(pair);
  }
  VerifyProgress check(progress, BytesToCompare(sideA, sideB, pairs, compared), before + plan.Read());
  for (auto [f, g] : pairs) {
    MoveBasis basis = MoveBasis::kCrc;
    Verdict verdict = SameContentOf(sideA, *f, sideB, *g, check, compared, result, basis);
    if (verdict == Verdict::kStopped) return Rc::kStopped;
    if (verdict == Verdict::kSame) result.moves.push_back({f, g, basis});
  }
  std::sort(result.moves.begin(), result.moves.end(),
            [&orderA](const MovedFile& x, const MovedFile& y) { return orderA[x.a] < orderA[y.a]; });
  std::sort(result.ambiguous.begin(), result.ambiguous.end(),
            [&orderA](const AmbiguousMove& x, const AmbiguousMove& y) { return orderA[x.a[0]] < orderA[y.a[0]]; });
  return Counted::Of(static_cast<int>(result.moves.size()));
}

int64_t MovedFilesReadingBound(const ListFile& a, std::string_view folderA, const ListFile& b,
                               std::string_view folderB) {
  const bool liveA = a.LFState == Origin::kFolder, liveB = b.LFState == Origin::kFolder;
  if (!liveA && !liveB) return 0;  // list files are not read
  std::vector<FileData*> missingA, missingB;
  // The files the comparison will mark missing: those the pairing leaves alone.
  ForEachPairing(ChosenSide(a, folderA, View::kCompare), ChosenSide(b, folderB, View::kCompare),
                 [&](FileData* f, FileData* g) {
                   if (!g) missingA.push_back(f);
                   if (!f) missingB.push_back(g);
                   return true;
                 });
  if (missingA.empty() || missingB.empty()) return 0;
  return ReadingPlan(liveA, missingA, liveB, missingB).Whole();
}
