// Records of other tools (checksum manifests, mtree files,
// hashdeep files) as sides of a comparison: which digest decides content,
// what the comparison leaves out, and the lines a record could not give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CliInput.h"
#include "RecordWriters.h"

// Before two loaded sides (indexed) are compared: when either is a record,
// picks the digest kind both sides can hold (a folder computes the kind of
// the record; an MD5-or-XXH3-128 manifest is told by a few of the folder's
// files), gives each side that kind's digests, and returns the field mask
// that leaves out what a record does not hold (its records never hold a
// CRC-16: a digest decides content instead). Notes on standard error what
// cannot be compared. field::kCompareMask when neither side is a record.
uint32_t PrepareRecordSides(CliInput& a, const std::string& folderA, CliInput& b, const std::string& folderB,
                            bool quiet);

// Writes list to standard output in another tool's record format
// (RecordWriters.h), for the list given as listArg. Returns false with
// message set when the list lacks what the format needs (nothing is
// written) or standard output failed. Records without the needed digest
// are left out and put in skipped.
[[nodiscard]] bool WriteRecordToStdout(const ListFile& list, RecordFormat format, const std::string& listArg,
                                       std::vector<const FileData*>& skipped, std::string& message);

// Names on standard error every line the record could not give, with its
// number. True when there was any (exit status as for unreadable files).
[[nodiscard]] bool ReportRecordIssues(const CliInput& input);
