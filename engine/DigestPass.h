// Strong digests for a list made from a folder earlier without them, so that
// it can be compared with a list that keeps digests: its files are read once
// more beneath its base folder, while the records stay as the scan made them.
#pragma once

#include "ListFile.h"
#include "Progress.h"

// Gives every record of list that holds a CRC the digest of kind of its
// file, read with the CRC pass (its threads, progress calls and byte
// counts). A file whose size, time or CRC is no longer the record's gets no
// digest, and the record, the list's fields and its scan issues stay as they
// were: a digest only ever stands for the bytes the record describes.
// Nothing happens unless the list was made from a folder (Origin::kFolder)
// and kind is not kNone. Returns kOk, or kStopped when progress stopped it
// (the list keeps no digests then). Cost: one read of the files with a CRC.
Rc AddDigests(ListFile& list, DigestKind kind, const Progress& progress);
