// The record orders of ListFile::Sort, worked on prepared keys: each record
// gets the first 12 bytes of a byte string whose plain byte order is the
// key's order (16 bytes a record with its position), and only records whose
// 12 bytes agree are compared through CompareByKey. Folders are ranked once
// per sort, so a folder, however long, takes four bytes of the 12.
#pragma once

#include <cstddef>

#include "FileData.h"
#include "ListKinds.h"

// Orders records[0 .. count - 1] by the sort key (0..6, 8..20) as
// CompareByKey does; records equal under the key keep no particular order.
void SortRecordsByKey(SortKey key, FileData** records, size_t count);

// The same with the 12-byte keys lists of millions get, whatever the count:
// the order is the same record for record (for tests).
void SortRecordsByCompactKey(SortKey key, FileData** records, size_t count);
