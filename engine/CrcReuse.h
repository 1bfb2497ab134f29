// Making a list again without reading what has not changed: CRCs are taken
// from an earlier list for every file whose relative path, size and
// modification time are the same, and only the rest is read.
#pragma once

#include "CrcPass.h"
#include "ListFile.h"

// Gives every record of list that has no CRC yet the CRC of the record of
// old with the same relative folder, name and extension (exact bytes), the
// same size and the same modification time, when that record holds all
// three and a CRC that was read as one (not kCrcNotHex). old may come from
// anywhere: nothing else is compared, so content changed with size and time
// kept is not noticed. Times that tolerance takes as equal count as the same
// time. When list keeps digests, a record takes the CRC only together with
// old's digest of the same kind (none there: the file is left to be read).
// Returns the count of records that took a CRC. O(n + m).
int ReuseCrcs(ListFile& list, const ListFile& old, const TimeTolerance& tolerance = {});
