// Pairs the files of two lists by relative path, as a comparison does. A
// file meets the file of the other side with exactly its path; a file
// without one meets the file whose path differs from it only in letter case
// when no other file of either side has that path up to case. So a list
// made on a disk that ignores case still pairs README with readme, while
// x.h and X.h of one folder (two files on Linux) each keep their own
// partner. Folders follow the same rule, being part of the path.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "FileData.h"
#include "ListKinds.h"

class ListFile;

// One side: positions first .. last of a view in folder order (SortKey::kFolderNameExt),
// whose folder texts are compared below their first skip bytes. When only
// is not empty, the records whose folder does not begin exactly with it lie
// outside the side although they stand in the range.
struct PairingSide {
  FileData* const* records = nullptr;
  int first = 0;
  int last = -1;
  size_t skip = 0;
  std::string_view only;

  bool Holds(const FileData& f) const { return only.empty() || f.Folder().substr(0, only.size()) == only; }
  // The number of records of the side.
  int Count() const;
};

// The side of folder (a relative folder text ending in '\', "" for the whole
// list) in view of an indexed list: GetSubTreeRange's range, with only set
// when folders spelled otherwise share it. Empty when the list has no
// records or the folder is not there.
PairingSide ChosenSide(const ListFile& list, std::string_view folder, View view);

// Visits, in folder order, every record f of a with its partner g in b (or
// nullptr), and as (nullptr, g) every record of b that is no record's
// partner. Records of one side with exactly the same path all meet the first
// such record of the other side. Stops as soon as visit returns false and
// then returns false. Linear in the two sides when folders nowhere differ
// only in case; a folder present in several spellings costs a sort of its
// records.
bool ForEachPairing(const PairingSide& a, const PairingSide& b,
                    const std::function<bool(FileData* f, FileData* g)>& visit);
