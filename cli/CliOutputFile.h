// The list file a command writes (make, convert), checked before any long
// work starts so that a bad name fails at once.
#pragma once

#include <string>

#include "ListFile.h"

struct CliOutputFile {
  std::string arg;        // as the user gave it, for messages
  std::string nativePath;  // absolute native path, its folder's links resolved
  int format = 0;         // by the extension: 1 ".lf", 2 ".lft"
  bool force = false;     // replace an existing file
  bool toStdout = false;  // "-": the list goes to standard output
  std::string recordFormat;  // on standard output: another tool's record (RecordWriters.h) instead of a list file
};

// Checks the extension, that the name is no folder, that its folder exists
// and is writable, and that the file does not exist unless force. Returns
// false with message set (naming the file).
bool PrepareOutputFile(const std::string& arg, bool force, CliOutputFile& out, std::string& message);

// Standard output as the list's destination, in format::kOldList or format::kListTable.
CliOutputFile StdoutOutput(int format);

// Saves the list; returns false with message set when nothing was written.
// A stop request (SIGINT, SIGTERM) while writing keeps the old file (on
// standard output, it ends the list where it stands).
bool SaveOutputFile(const ListFile& list, const CliOutputFile& out, std::string& message);
