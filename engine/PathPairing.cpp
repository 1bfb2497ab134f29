#include "PathPairing.h"

#include <algorithm>
#include <vector>

#include "ListFile.h"

namespace {

std::string_view Below(const FileData& f, size_t skip) {
  std::string_view folder = f.Folder();
  return folder.substr(std::min(folder.size(), skip));
}

int CompareNameExt(const FileData& f, const FileData& g) {
  int c = CompareText(f.Name(), g.Name());
  return c != 0 ? c : CompareText(f.Ext(), g.Ext());
}

// The order of records whose paths are equal up to case: by their bytes.
int CompareExact(const FileData& f, size_t fSkip, const FileData& g, size_t gSkip) {
  if (int c = Below(f, fSkip).compare(Below(g, gSkip)); c != 0) return c;
  if (int c = f.Name().compare(g.Name()); c != 0) return c;
  return f.Ext().compare(g.Ext());
}

// The records of one folder up to case, below the skip, in the order of
// their names up to case and then of their exact paths.
struct Block {
  FileData* const* at = nullptr;
  size_t n = 0;
  size_t skip = 0;
  std::vector<FileData*> sorted;  // holds the records when the range cannot
};

// Fills block with the side's records from position i (which the side
// holds) whose folder equals i's up to case; returns the position after.
int TakeBlock(const PairingSide& side, int i, Block& block) {
  FileData* const* v = side.records;
  const std::string_view folder = Below(*v[i], side.skip);
  bool spellings = false, gaps = false;
  int end = i + 1;
  for (; end <= side.last; ++end) {
    if (!side.Holds(*v[end])) {
      gaps = true;
      continue;
    }
    const std::string_view other = Below(*v[end], side.skip);
    if (CompareText(folder, other) != 0) break;
    spellings = spellings || !SameText(other, folder);
  }
  block.skip = side.skip;
  block.sorted.clear();
  if (!spellings && !gaps) {
    block.at = v + i;
    block.n = static_cast<size_t>(end - i);
    return end;
  }
  for (int k = i; k < end; ++k)
    if (side.Holds(*v[k])) block.sorted.push_back(v[k]);
  // Folders differing only in case stand one after the other; the paths
  // are brought together by name so that equal ones meet.
  if (spellings)
    std::sort(block.sorted.begin(), block.sorted.end(), [skip = side.skip](const FileData* f, const FileData* g) {
      int c = CompareNameExt(*f, *g);
      return c != 0 ? c < 0 : CompareExact(*f, skip, *g, skip) < 0;
    });
  block.at = block.sorted.data();
  block.n = block.sorted.size();
  return end;
}

using Visit = std::function<bool(FileData*, FileData*)>;

// Pairs the runs a.at[p .. pe) and b.at[q .. qe), whose paths are equal up
// to case: exact paths meet; case alone pairs only two files alone in their
// runs.
bool PairRun(const Block& a, size_t p, size_t pe, const Block& b, size_t q, size_t qe, const Visit& visit) {
  if (pe - p == 1 && qe - q == 1) return visit(a.at[p], b.at[q]);
  size_t k = q;
  bool kPaired = false;
  for (; p < pe; ++p) {
    FileData* f = a.at[p];
    for (; k < qe && CompareExact(*b.at[k], b.skip, *f, a.skip) < 0; ++k, kPaired = false)
      if (!kPaired && !visit(nullptr, b.at[k])) return false;
    const bool exact = k < qe && CompareExact(*b.at[k], b.skip, *f, a.skip) == 0;
    if (!visit(f, exact ? b.at[k] : nullptr)) return false;
    kPaired = kPaired || exact;
  }
  for (; k < qe; ++k, kPaired = false)
    if (!kPaired && !visit(nullptr, b.at[k])) return false;
  return true;
}

bool PairBlocks(const Block& a, const Block& b, const Visit& visit) {
  size_t p = 0, q = 0;
  while (p < a.n || q < b.n) {
    int c = p >= a.n ? 1 : q >= b.n ? -1 : CompareNameExt(*a.at[p], *b.at[q]);
    if (c < 0) {
      if (!visit(a.at[p++], nullptr)) return false;
    } else if (c > 0) {
      if (!visit(nullptr, b.at[q++])) return false;
    } else {
      size_t pe = p + 1, qe = q + 1;
      while (pe < a.n && CompareNameExt(*a.at[p], *a.at[pe]) == 0) ++pe;
      while (qe < b.n && CompareNameExt(*b.at[q], *b.at[qe]) == 0) ++qe;
      if (!PairRun(a, p, pe, b, q, qe, visit)) return false;
      p = pe;
      q = qe;
    }
  }
  return true;
}

int NextHeld(const PairingSide& side, int i) {
  while (i <= side.last && !side.Holds(*side.records[i])) ++i;
  return i;
}

}  // namespace

int PairingSide::Count() const {
  if (!records || last < first) return 0;
  if (only.empty()) return last - first + 1;
  return static_cast<int>(
      std::count_if(records + first, records + last + 1, [this](const FileData* f) { return Holds(*f); }));
}

PairingSide ChosenSide(const ListFile& list, std::string_view folder, View view) {
  PairingSide side;
  if (list.NowN <= 0 || !IsView(view) || !list.views[view]) return side;
  bool mixed = false;
  list.GetSubTreeRange(folder, side.first, side.last, mixed);
  if (side.first < 0) return PairingSide();
  side.records = list.views[view].get();
  side.skip = folder.size();
  if (mixed) side.only = folder;
  return side;
}

bool ForEachPairing(const PairingSide& a, const PairingSide& b, const Visit& visit) {
  const bool hasA = a.records && a.first <= a.last, hasB = b.records && b.first <= b.last;
  int i = hasA ? NextHeld(a, a.first) : 0, j = hasB ? NextHeld(b, b.first) : 0;
  const int aEnd = hasA ? a.last + 1 : 0, bEnd = hasB ? b.last + 1 : 0;
  Block blockA, blockB, none;
  while (i < aEnd || j < bEnd) {
    int c = i >= aEnd ? 1 : j >= bEnd ? -1 : CompareText(Below(*a.records[i], a.skip), Below(*b.records[j], b.skip));
    if (c <= 0) i = NextHeld(a, TakeBlock(a, i, blockA));
    if (c >= 0) j = NextHeld(b, TakeBlock(b, j, blockB));
    if (!PairBlocks(c <= 0 ? blockA : none, c >= 0 ? blockB : none, visit)) return false;
  }
  return true;
}
