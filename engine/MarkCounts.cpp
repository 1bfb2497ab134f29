/*
 * Counts one view's records between two positions by mark state, adding their sizes per state and
 * in total.
 */
#include "MarkCounts.h"

#include "ListException.h"
#include "ListFile.h"

MarkCounts CountMarks(const ListFile& list, View view, int first, int last) {
  MarkCounts counts;
  if (last < first) return counts;
  if (first < 0 || last >= list.NowN || !list.RecordAt(first, view)) {
    throw XListFile("CountMarks", "Index out of range", first < 0 ? first : last);
  }
  for (int i = first; i <= last; ++i) {
    const FileData& f = *list.views[view][i];
    ++counts.total;
    counts.totalBytes += f.size;
    const int state = static_cast<int>(f.state);
    // A state with no slot in count has already counted in total and totalBytes, so those can
    // exceed the sum of the slots.
    if (state < 0 || state >= MarkCounts::kStates) continue;
    ++counts.count[state];
    counts.bytes[state] += f.size;
  }
  return counts;
}
