// The CRC pass: reading the files of a list made from a folder for their
// CRCs, on ReadingThreads() threads, with results, issues and
// progress calls in the list's order on the calling thread.
#pragma once

#include <functional>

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
