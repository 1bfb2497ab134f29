// Several folders searched for duplicates as one: their lists merged into
// one list, each record remembering the folder (root) it was found under.
// The order of the roots is the order of originals: in a group of
// duplicates the copy under the earliest root is the one kept by default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ListFile.h"

struct SearchRoots {
  // The native absolute folder of each root, in the order of originals.
  std::vector<std::string> folders;
  // The root of each record by serial - 1; empty: every record lies under
  // root 0.
  std::vector<uint32_t> rootOfSerial;

  size_t RootOf(const FileData& record) const {
    size_t at = static_cast<size_t>(record.serial) - 1;
    return record.serial > 0 && at < rootOfSerial.size() ? rootOfSerial[at] : 0;
  }
};

// Appends a copy of record (of from) to to, with the identity and link the
// walk saw for it: the copy, or nullptr (nothing appended) when its texts
// are too long for a record.
FileData* AppendRecordCopy(ListFile& to, const ListFile& from, const FileData& record);

// Appends the records of lists (each made from the folder nativeFolders[i]
// in this run) to merged (fresh, as constructed), in order, with their
// identities and links; merged then counts as made from the first folder.
// A file that an earlier root reached by the same path (a root inside
// another, or one named twice) is taken once, under the earlier root. View
// 1 is left a copy of view 0. Returns kOk, or kNameTooLong when a record
// cannot be copied.
Rc MergeRoots(const std::vector<const ListFile*>& lists, const std::vector<std::string>& nativeFolders,
              ListFile& merged, SearchRoots& roots);
