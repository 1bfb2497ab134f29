#include "DigestCompare.h"

#include <cstring>

#include "ComparedPairs.h"

namespace {

bool AlikeMark(Mark state) {
  return state == Mark::kSame || state == Mark::kOlder || state == Mark::kNewer;
}

// Marks record Ｃ when its mark called it alike; true when it lost a ○.
bool MarkDifferent(ListFile& list, FileData& record) {
  if (!AlikeMark(record.state)) return false;
  const bool wasSame = record.state == Mark::kSame;
  record.state = Mark::kCrcDiff;
  if (wasSame && list.CmpSameNum > 0) --list.CmpSameNum;
  return wasSame;
}

}  // namespace

int DecideByDigests(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder) {
  if (!upper.digests.Any() || upper.digests.kind != lower.digests.kind) return 0;
  if (upper.NowN == 0 || lower.NowN == 0) return 0;
  const size_t size = DigestSize(upper.digests.kind);
  int lost = 0;
  ForEachComparedPair(upper, upperFolder, lower, lowerFolder, [&](const ComparedPair& pair) {
    if (!pair.upper || !pair.lower) return;
    const uint8_t* a = upper.digests.Of(*pair.upper);
    const uint8_t* b = lower.digests.Of(*pair.lower);
    if (!a || !b || std::memcmp(a, b, size) == 0) return;
    // The pairs are records of the two lists held here for writing.
    if (MarkDifferent(upper, const_cast<FileData&>(*pair.upper))) ++lost;
    MarkDifferent(lower, const_cast<FileData&>(*pair.lower));
  });
  return lost;
}
