// The file ends shared by every format: opening a list file for reading and
// writing a whole list through the atomic writer.
#pragma once

#include <string>

#include "AtomicWriter.h"
#include "FileData.h"
#include "FileFailure.h"
#include "LineReader.h"
#include "ListFile.h"

// Opens nativePath for a reader; false when it cannot be read, with
// failure (when given) saying why.
bool OpenForRead(LineReader& in, const std::string& nativePath, FileFailure* failure = nullptr);

// Sizes list's storage for the records of in's file when its size is known:
// shortLine is the length of a short record line of the format, line end
// included (lines are mostly longer: view 0 is rather too large than too
// small, and what is never used costs no memory).
void ReserveForRecords(ListFile& list, const LineReader& in, size_t shortLine);

// Passes a reader's result on; when reading failed midway (kCannotOpen), failure
// (when given) gets the errno the failed read left.
Rc KeepReadError(Rc result, FileFailure* failure);

// The first step of every writer: prepares out for nativePath.
// overwrite 0 refuses an existing file. Returns kOk or kCannotWrite.
Rc OpenForWrite(AtomicWriter& out, const std::string& nativePath, int overwrite, FileFailure* failure = nullptr);

// Writes header and then one line per record of View::kAsRead positions 0 .. NowN - 1
// to nativePath by the writers' overwrite rule, after checking that the
// format can hold every record (SaveCheck.h). stop is polled for every
// record and once more before the file is put in place: nonzero drops the
// file (kStopped). Returns kOk, kCannotWrite or kStopped, with failure (when given) saying why.
using LineAppender = void (*)(std::string& out, const FileData& record);
Rc WriteListLines(const ListFile& list, const std::string& nativePath, int overwrite, int format,
                  const std::string& header, LineAppender appendLine, FileFailure* failure, const Progress& stop);
