// What compare prints on standard output: a row per pair of files, the
// moved files, then the summary of the counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "CliCommandArgs.h"
#include "ContentVerify.h"
#include "ListFile.h"
#include "MovedFiles.h"

// The pairs whose bytes could not be compared, by their records.
using Unverified = std::map<std::pair<const FileData*, const FileData*>, VerifyFailure>;

// What the rows met.
struct RowTotals {
  bool differs = false;      // some pair is not identical
  int renamedPairs = 0;      // pairs met across letter case (unless --ignore-case)
  int identicalRenamed = 0;  // of them, pairs the comparison counted identical
};

// Prints a row for each pair that is not identical, every pair with --all,
// and each pair that looks identical but could not be verified. Pairs met
// across letter case (two names on Linux) differ unless args.ignoreCase.
RowTotals PrintRows(const CompareArgs& args, const ListFile& a, const ListFile& b, const Unverified& unverified);

// The counts after the rows.
struct CompareCounts {
  int identical = 0;                        // identical pairs, renamed ones left out
  int renamedPairs = 0;                     // as RowTotals
  size_t unverified = 0;                    // pairs whose bytes could not be compared
  const MovedFilesResult* moves = nullptr;  // with --moves
};

// Prints the summary: identical pairs, each side's files per mark, and
// (JSON) the fields the lists lack. Nothing with --null.
void PrintSummary(const CompareArgs& args, const ListFile& a, const ListFile& b, const CompareCounts& counts);

// The fields both compared lists hold.
uint32_t SharedFields(const ListFile& a, const ListFile& b);
