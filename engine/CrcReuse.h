// Making a list again without reading what has not changed: CRCs are taken
// from an earlier list for every file whose relative path, size and
// modification time are the same, and only the rest is read.
#pragma once

#include <functional>

#include "ListFile.h"

// Gives every record of list that has no CRC yet the CRC of the record of
// old with the same relative folder, name and extension (exact bytes), the
// same size and the same modification time, when that record holds all
// three and a CRC. old may come from anywhere: nothing else is compared, so
// content changed with size and time kept is not noticed. Returns the count
// of records that took a CRC. O(n + m).
int ReuseCrcs(ListFile& list, const ListFile& old);

// The CRC pass (as ListFile::CrcPass, issues included) over only the
// records of view 0 for which wanted holds; the others keep what they have.
// The list's CRC bit is set when no wanted record failed. Returns 0, -997
// or -999.
int CrcPassWhere(ListFile& list, const std::function<bool(const FileData&)>& wanted, const Progress& progress);

// CrcPassWhere over the records still without a CRC.
int CrcPassMissing(ListFile& list, const Progress& progress);
