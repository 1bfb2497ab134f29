// What making a list from a folder left out or could not read, and the
// options of the walk. The list keeps its records exactly as without these:
// an unlistable folder still counts as empty; the issues only tell why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ExcludeRules.h"

enum class ScanIssueKind : int8_t {
  kFolderUnlistable,  // a folder could not be opened or listed (error: errno)
  kFileUnreadable,    // a file could not be opened or read for its CRC (error: errno)
  kFileChanged,       // a file changed twice while its CRC was taken; its CRC was left out
  kSpecialFile,       // a FIFO, socket or device: never opened
  kBrokenLink,        // a symbolic link to nothing (error: errno of following it)
  kFolderLink,        // a symbolic link to a folder (or to something not a file): not walked
  kFolderLoop,        // a folder met again below itself (a bind mount): not walked again
};

struct ScanIssue {
  ScanIssueKind kind;
  std::string path;  // internal text relative to CurDir; a folder ends in '\'
  int error = 0;     // errno of the failing call, or 0
};

// What an issue tells of the list, whatever words a front end says it in:
// every kind belongs to exactly one class.
enum class ScanIssueClass : int8_t {
  kFolderUnread,  // a folder that could not be listed: its files are missing
  kFileUnread,    // a file in the list without its CRC (unreadable or changing)
  kLeftOut,       // an entry not followed on purpose (special files and links)
};
ScanIssueClass ClassOf(ScanIssueKind kind);

// Whether the list misses what a kind of issue names (a folder's files or a
// file's CRC), rather than leaving it out on purpose.
inline bool CouldNotRead(ScanIssueKind kind) {
  return ClassOf(kind) != ScanIssueClass::kLeftOut;
}

// The issues by class. O(n).
struct ScanIssueCounts {
  int folders = 0;  // kFolderUnread
  int files = 0;    // kFileUnread
  int skipped = 0;  // kLeftOut
};
ScanIssueCounts CountScanIssues(const std::vector<ScanIssue>& issues);

struct ScanOptions {
  // Do not walk into folders on a file system other than the base folder's
  // (they are left out as excluded folders are, not reported).
  bool oneFileSystem = false;
  // What is left out (ExcludeRules.h): a matching file is not recorded, a
  // matching folder is not walked. Excluded entries are not issues.
  ExcludeRules excludes;
  // Leave the status of regular files to the CRC pass that reads every file
  // next (MakeList honours it only then): the walk takes their kind and
  // inode from the folder's listing, and the pass takes size, time and
  // identity from the descriptor it reads, one status call a file instead
  // of two. Until the pass their records have no size or time.
  bool statusFromRead = false;
};
