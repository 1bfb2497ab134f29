// The list file a command writes (make, convert), checked before any long
// work starts so that a bad name fails at once.
#pragma once

#include <string>

#include "CliChoices.h"
#include "ListFile.h"

struct CliOutputFile {
  std::string arg;         // as the user gave it, for messages
  std::string nativePath;  // absolute native path, its folder's links resolved
  int format = 0;          // by the extension: format::kOldList ".lf", format::kListTable ".lft"
  bool force = false;      // replace an existing file
  bool toStdout = false;   // "-": the list goes to standard output
  // On standard output: another tool's record (RecordWriters.h) instead of a list file.
  RecordFormat recordFormat = RecordFormat::kNone;
};

// Checks the extension, that the name is no folder, that its folder exists
// and is writable, and that the file does not exist unless force. Returns
// false with message set (naming the file).
[[nodiscard]] bool PrepareOutputFile(const std::string& arg, bool force, CliOutputFile& out, std::string& message);

// Standard output as the list's destination, in a list-file format or
// another tool's record format.
CliOutputFile StdoutOutput(const StdoutFormat& format);

// Saves the list; returns false with message set when nothing was written.
// A stop request (SIGINT, SIGTERM) while writing keeps the old file (on
// standard output, it ends the list where it stands).
[[nodiscard]] bool SaveOutputFile(const ListFile& list, const CliOutputFile& out, std::string& message);
