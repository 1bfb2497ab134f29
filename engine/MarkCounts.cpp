#include "MarkCounts.h"

#include "ListException.h"
#include "ListFile.h"

MarkCounts CountMarks(const ListFile& list, int view, int first, int last) {
  MarkCounts counts;
  if (last < first) return counts;
  if (first < 0 || last >= list.NowN || !list.RecordAt(first, view)) {
    throw XListFile("CountMarks", "Index out of range", first < 0 ? first : last);
  }
  for (int i = first; i <= last; ++i) {
    const FileData& f = *list.RecordAt(i, view);
    ++counts.total;
    counts.totalBytes += f.size;
    if (f.state < 0 || f.state >= MarkCounts::kStates) continue;
    ++counts.count[f.state];
    counts.bytes[f.state] += f.size;
  }
  return counts;
}
