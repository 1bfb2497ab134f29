// Counts of the marks (FileData::state) over a range of a record view: what
// the statistics of the screen and of the command-line tool are made of.
#pragma once

#include <cstdint>

#include "FileData.h"
#include "ListKinds.h"

class ListFile;

struct MarkCounts {
  static constexpr int kStates = 10;  // states 0 .. 9
  int32_t count[kStates] = {};        // records per state
  int64_t bytes[kStates] = {};        // their sizes added up
  int32_t total = 0;                  // every record of the range, whatever its state
  int64_t totalBytes = 0;             // every size of the range (also of states outside 0 .. 9)

  int32_t CountOf(Mark m) const { return count[static_cast<int>(m)]; }
  int64_t BytesOf(Mark m) const { return bytes[static_cast<int>(m)]; }
};

// Counts positions first .. last of view. An empty range (last < first, as
// the -1 / -2 of "nothing shown") gives zeros; a non-empty range reaching
// outside 0 .. NowN - 1, or an absent view, raises XListFile. Sizes are
// added whether or not the record holds its size bit (they are 0 then).
MarkCounts CountMarks(const ListFile& list, View view, int first, int last);
