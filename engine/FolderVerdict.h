// Answers per folder id of a list's folder index (View::kFolders positions carry
// ascending folder ids from 1): the positions of one folder, and the verdict
// the folder's own files give after a comparison or duplicate search, which
// the screen raises towards the root as folder images.
#pragma once

#include <cstdint>
#include <vector>

class ListFile;

enum class FolderVerdict : uint8_t {
  kNone,       // nothing to raise: not compared, no file compared, or no duplicate
  kAllMatch,   // compared: every compared file of the folder matches
  kMismatch,   // compared: some compared file does not match
  kDuplicate,  // duplicate search: some file of the folder is a duplicate
};

// One verdict per folder id (index 0 unused, size = last id + 1; empty for
// a list without records or folder index), by the list's Compared field.
// Compared: walking a folder's files in View::kFolders order, the first file with a
// state above 0 starts "all match" and any later-or-same file below ○ turns
// it into "mismatch". Duplicate search: a file with a state above 6 flags
// the folder. Linear in the records.
std::vector<FolderVerdict> FolderVerdicts(const ListFile& list);

// The positions of View::kFolders holding folder id: first .. last, or -1 / -2 when
// no record has it (no folder index, id out of range). O(log n).
void FolderRangeOfId(const ListFile& list, int32_t id, int& first, int& last);
