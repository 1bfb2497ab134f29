// The CRC pass: reading the files of a list made from a folder for their
// CRCs, on ReadingThreads() threads, with results, issues and
// progress calls in the list's order on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ListFile.h"

// The CRC pass (as ListFile::CrcPass, issues included) over only the
// records of View::kAsRead for which wanted holds; the others keep what they have.
// The list's CRC bit is set when no wanted record failed. Returns kOk,
// kCrcUnreadable or kStopped.
//
// wanted is asked on the calling thread before any file is read. Files are
// read by helper threads as well; records, issues and progress calls are
// only touched on the calling thread, in View::kAsRead order, so the list and the
// progress callback see the same sequence as a pass on one thread.
Rc CrcPassWhere(ListFile& list, const std::function<bool(const FileData&)>& wanted, const Progress& progress);

// CrcPassWhere over the records still without a CRC.
Rc CrcPassMissing(ListFile& list, const Progress& progress);

// Two files of one size, one of each list, whose bytes are compared.
struct PairedFiles {
  FileData* upper = nullptr;
  FileData* lower = nullptr;
  // After the pass: 1 when the bytes read were the same, 0 when they
  // differ, -1 when they were not compared (a file changed since the walk
  // or could not be read).
  int8_t same = -1;
};

// The CRC pass over pairs of files of two lists made from folders (neither
// keeping digests): the files of each pair are read in step, each once, and
// their bytes compared while their CRCs are taken. Records, issues and CRC
// bits of each list as CrcPassWhere over its files leaves them; the
// progress calls are those of the upper files. Returns kOk, kCrcUnreadable
// or kStopped.
Rc CrcPassPaired(ListFile& upper, ListFile& lower, std::vector<PairedFiles>& pairs, const Progress& progress);
