// format::kOldList, the old list file: one line per record, six fields separated by
// '|' (folder|name|ext|size|time|crc), times "%Y/%m/%d %X" in local time.
#pragma once

#include <string>

#include "FileData.h"
#include "LineReader.h"
#include "ListFile.h"
#include "Progress.h"

// Reads every line of in as a record appended to View::kAsRead. The list's
// validFields starts at 4743 and loses a bit for every value a record lacks.
// Returns kOk (LFState := 1), kStopped, kBadFormat (a line breaks the format) or kCannotOpen
// (reading failed).
Rc ReadOldListLines(ListFile& list, LineReader& in, const Progress& progress);
// Appends the record's line, CR LF included.
void AppendOldListLine(std::string& out, const FileData& record);
