// Lists that travel through a pipe (`make -o -`, `compare - FOLDER`): read
// from bytes held in memory, the format told by the content as for a file
// of unknown extension (a list table, else an old list file), and written
// to an open descriptor. A stream carries the list's lines only.
#pragma once

#include <string>
#include <string_view>

#include "FileFailure.h"
#include "ListFile.h"

// Reads a whole list from bytes into a freshly constructed list as
// LoadListFile does, with LFReadFrom left empty. Returns kOk, kStopped, kNoRecords or
// kBadFormat (neither format).
Rc LoadListFromBytes(ListFile& list, std::string_view bytes, const std::string& name, const Progress& progress);

// Writes the list in format::kOldList or format::kListTable, byte for byte what SaveListFile writes,
// to fd (left open). Returns kOk, kBadArgument (another format, or a record the
// format cannot hold), kCannotWrite (a write failed: failure has the errno) or kStopped
// (stop asked; part of the list may have gone out).
Rc WriteListToDescriptor(const ListFile& list, int fd, int format, FileFailure* failure = nullptr,
                         const Progress& stop = {});
