// Making a list from a folder, as the window and the command-line tool both
// do it: the walk, CRCs taken from an earlier list for unchanged files, and
// the CRC pass. The operation touches nothing but the list it fills and what
// its callers hand it (no globals), shows nothing and words nothing: the
// caller words the result code and the list's scanIssues.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ListFile.h"

struct MakeListOptions {
  std::string folder;                     // absolute internal folder text, ending in '\'
  std::string name;                       // the list's name (ListNames.h)
  ScanOptions scan;                       // how the folder is walked
  DigestKind digest = DigestKind::kNone;  // the files get this digest in the CRC pass's read
  bool crcPass = true;                    // false: the walk (and reuse) only; no file is read
  // The list whose CRCs unchanged files take (CrcReuse.h), asked for once
  // after the walk; it may still be in the making meanwhile. nullptr from it
  // stops the operation (kStopped). Empty: nothing is reused.
  std::function<const ListFile*()> reuse;
  TimeTolerance tolerance;  // the times reuse takes as equal
};

// The caller's side of the operation; every member may be empty.
struct MakeListCalls {
  Progress walk;  // once per directory entry of the walk
  // Asked once after the walk: nonzero stops before the long CRC pass
  // (kStopped), for a stop that came during the walk's last entries.
  std::function<int()> stop;
  // After a walk that found files; a nonzero result ends the operation with
  // that code (the window builds its folder tree here).
  std::function<Rc()> walked;
  // Once as the CRC pass starts, with the bytes it will read (under
  // ScanOptions::statusFromRead only those of the files reached through
  // links: no other size is known before its file is read); returns the
  // pass's progress callback.
  std::function<Progress(int64_t bytesToRead)> crc;
};

struct MadeList {
  // kOk, kCrcUnreadable (the list keeps the unreadable files without a
  // CRC), kStopped, kNameTooLong, kNoRecords (no files), or walked's code.
  Rc result = Rc::kOk;
  int reused = -1;  // records that took a CRC from the reused list; -1 without one
};

// Fills list (fresh, as constructed) from options.folder. On kCrcUnreadable and
// on a stop during the CRC pass the list holds every record found; the issues
// of the walk and the pass are in list.scanIssues. Raises what the walk and
// the CRC pass raise.
MadeList MakeList(ListFile& list, const MakeListOptions& options, const MakeListCalls& calls = {});
