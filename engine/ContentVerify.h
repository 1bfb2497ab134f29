// Duplicates people can delete: the duplicate search's groups split into
// classes of byte-identical files wherever the files can be read.
#pragma once

#include <cstdint>
#include <vector>

#include "ListFile.h"

struct DuplicateOptions {
  bool verify = true;         // compare the members' bytes; false keeps the size-and-CRC answer
  bool includeEmpty = false;  // empty files take part
  int64_t minSize = 0;        // files below this size take part in no group
};

struct DuplicateResult {
  int found = 0;
  // Per group number - 1: 1 when every member's bytes were compared, 0 when
  // the group rests on sizes and CRCs alone.
  std::vector<uint8_t> verified;
};

// The duplicate search of kind 1 (name, extension, size, CRC) or 2 (size,
// CRC) with the files' bytes as the last word. The files are those at the
// list's base folder (CurDir).
//
// A list made from a folder (LFState 2) may come without its CRC pass: only
// files that share their size (and, kind 1, name and extension) with
// another one are read; pairs are compared byte by byte at once, larger
// runs get their CRCs first. A list read from a list file keeps its CRC
// groups; every member whose file is still there with the recorded size and
// time is compared, members that are not rest on their CRC. Members that
// hold a strong digest (ListFile::digests) are grouped by it instead and
// those groups count as verified.
//
// Leaves the list as FindDuplicates does (view 1 sorted with the kind's key,
// marks 1/7/9, group numbers 1.. in view 1 order of the groups' first
// members, Compared 4 or 5, CmpSameNum), over the classes found. Returns the
// number of files in a group, -994 for an unknown kind, -999 when stopped.
int FindVerifiedDuplicates(ListFile& list, int kind, const DuplicateOptions& options, const Progress& progress,
                           DuplicateResult& result);

// Whether two open files hold the same bytes over size bytes (read with
// pread from offset 0). progress runs once per block; -999 when it stops,
// -997 when a read fails or comes short, else 1 (equal) or 0.
int SameContent(int fdA, int fdB, int64_t size, const Progress& progress);
