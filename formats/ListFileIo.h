// The file ends shared by every format: opening a list file for reading and
// writing a whole list through the atomic writer.
#pragma once

#include <string>

#include "AtomicWriter.h"
#include "FileData.h"
#include "LineReader.h"
#include "ListFile.h"

// Opens path (internal) for a reader; false when it cannot be read.
bool OpenForRead(LineReader& in, const std::string& path);

// The first step of every writer: prepares out for path (internal).
// overwrite 0 refuses an existing file. Returns 0 or -996.
int OpenForWrite(AtomicWriter& out, const std::string& path, int overwrite);

// Writes header and then one line per record of view 0 positions 0 .. NowN - 1
// to path (internal) by the writers' overwrite rule. Returns 0 or -996.
using LineAppender = void (*)(std::string& out, const FileData& record);
int WriteListLines(const ListFile& list, const std::string& path, int overwrite, const std::string& header,
                   LineAppender appendLine);
