/*
 * Finds the next record in folder order that shares pos's group number, scanning forward and
 * wrapping around.
 */
#include "DuplicateJump.h"

#include "ListException.h"
#include "ListFile.h"
#include "ListKinds.h"

int NextDuplicateMember(const ListFile& list, int pos) {
  const FileData* start = list.RecordAt(pos, View::kFolders);
  if (!start) throw XListFile("NextDuplicateMember", "Index out of range", pos);
  if (start->state <= Mark::kNewer) return -1;
  const int32_t group = start->doubledIndex;
  for (int step = 1; step < list.NowN; ++step) {
    // With 5 records and pos 3, the steps visit 4, 0, 1 and 2.
    const int k = (pos + step) % list.NowN;
    if (list.views[View::kFolders][k]->doubledIndex == group) return k;
  }
  return pos;
}
