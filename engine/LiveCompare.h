// Comparing lists made from folders while reading only what can decide a
// mark, and optionally checking identical-looking pairs byte by byte.
#pragma once

#include <string_view>
#include <vector>

#include "ContentVerify.h"
#include "ListFile.h"

// A pair the comparison found alike whose bytes could not be compared; its
// marks stay those the comparison gave.
struct UnverifiedPair {
  const FileData* upper = nullptr;
  const FileData* lower = nullptr;
  int side = 0;  // whose file failed: 0 upper's, 1 lower's
  VerifyFailure failure;
};

// Opens f beneath baseA and g beneath baseB (as the walk saw them) and
// compares their bytes: a count of 1 same, 0 different, kCrcUnreadable when
// either could not be read (failed says whose and why), kStopped when stopped.
// The bytes compared count in check, under f's path.
Counted ComparePairBytes(const BaseFolder& baseA, const FileData& f, const BaseFolder& baseB, const FileData& g,
                         VerifyProgress& check, UnverifiedPair& failed);

struct LiveCompareResult {
  int identical = 0;        // the count CompareBothWays returns, after verification
  int verifiedPairs = 0;    // pairs whose bytes were compared
  int mismatches = 0;       // of them, pairs whose bytes differ (marked Ｃ)
  bool unreadable = false;  // a file needed for a mark could not be read (see scanIssues)
  // Pairs whose bytes could not be compared.
  std::vector<UnverifiedPair> unverified;
};

// Readies lists that serve a comparison and nothing after it (as the
// command-line tool's) for CompareLive: drops their View::kDuplicates, which a
// comparison never reads and which on lists of millions is memory the
// folder index can use, and builds the folder index of each list with
// records (BuildTreeIndexes; a list without records needs none). Returns
// kOk or the failure of BuildTreeIndexes.
Rc IndexForComparison(const std::vector<ListFile*>& lists);

// The comparison protocol of CompareBothWays (same arguments, same marks as
// if both lists had every CRC), for lists of which any may come from
// ReadFolder without a CRC pass: a list made from a folder (Origin::kFolder) gets
// the CRCs of just those files whose counterpart has the same size; files
// with no counterpart and pairs of different sizes are never read. Both
// lists need their folder index (BuildTreeIndex).
//
// verify, when both lists come from folders: every pair that would be
// marked ○, 古 or 新 is compared byte by byte beneath the lists' base folders
// (kVerify events count the bytes compared of the pairs' sizes, under the
// upper file's path); a pair whose bytes differ is marked Ｃ on both sides. A pair whose bytes
// cannot be compared (a file gone, changed since the walk, no longer a
// regular file, unreadable) keeps its marks, is listed in result.unverified
// and, if ○, leaves the identical count. Returns the identical count (also
// in result) or kStopped; raises XListFile as CompareBothWays does.
// Times that tolerance takes as equal count as the same time. fieldMask as
// for CompareBothWays: without the size, every pair's files are read (for
// their digests when both lists keep them); without the CRC and without
// digests on both sides, none.
// Progress: the CRC passes of both lists and the byte check are one reading
// (PartOfReading): kCrc and kVerify events count bytes over all of them,
// against a total known before the first file is read (the check's part at
// most the bytes of the pairs the passes read) that never grows.
Counted CompareLive(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                    bool verify, const Progress& progress, LiveCompareResult& result,
                    const TimeTolerance& tolerance = {}, uint32_t fieldMask = field::kCompareMask);
