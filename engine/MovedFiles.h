// Files that a comparison marks missing on both sides but that hold the
// same content: moved or renamed between the two lists.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ListFile.h"
#include "LiveCompare.h"

// What told that two files hold the same content.
enum class MoveBasis : int8_t {
  kDigest,  // both records carry a strong digest, and the digests are equal
  kBytes,   // both files were read and hold the same bytes
  kCrc,     // the same size and CRC-16 alone (one match in 65,536 can be false)
};

// A file of a that lives on in b at another path.
struct MovedFile {
  const FileData* a = nullptr;
  const FileData* b = nullptr;
  MoveBasis basis = MoveBasis::kCrc;
};

// Files of both sides with one size and CRC that no name pairs: which went
// where is not known, so none of them is called moved. Each side in folder
// order.
struct AmbiguousMove {
  std::vector<const FileData*> a;
  std::vector<const FileData*> b;
};

struct MovedFilesResult {
  std::vector<MovedFile> moves;            // in folder order of a's files
  std::vector<AmbiguousMove> ambiguous;    // in folder order of their first file of a
  std::vector<UnverifiedPair> unreadable;  // candidate pairs whose bytes could not be compared: no move
  int mismatches = 0;                      // candidate pairs whose bytes differ: no move
};

// Looks for moves among the records of the compared ranges (below folderA
// of a and folderB of b, as CompareBothWays or CompareLive left them) that
// are marked missing (×); the marks stay as they are.
//
// A candidate has its size and CRC. Candidates are grouped by size and CRC;
// a group with one file on each side is a pair; in a larger group, files of
// the same name and extension (exact bytes) pair when that name occurs once
// on each side, and the rest, when both sides have some, is ambiguous.
// A pair of two lists made from folders (Origin::kFolder) is a move only when the
// files hold the same bytes, read beneath the walked folders (kVerify events
// count the bytes compared of the pairs' sizes, under a's file's path);
// otherwise it rests on its CRC. A list made from a folder first gets the
// CRCs of its missing files whose size some missing file of the other side
// has (their read failures join scanIssues; the list's field bits stay as
// they were).
//
// The CRC passes and the byte check are one reading for a display
// (PartOfReading), its total known before the first file is read.
//
// Both lists need their folder index when they have records. Returns the
// number of moves, or kStopped when stopped. Linear in the number of
// candidates but for the sorts and the files read: a group of one size and
// CRC pairs its files by name through a hash of the names.
Counted FindMovedFiles(ListFile& a, std::string_view folderA, ListFile& b, std::string_view folderB,
                       const Progress& progress, MovedFilesResult& result);

// The most bytes FindMovedFiles reads (CRC passes and byte checks) after a
// comparison of the same ranges, known before the comparison: for a display
// of a command's progress that shows both as one. Needs the folder index of
// both lists; linear in the two range sizes.
int64_t MovedFilesReadingBound(const ListFile& a, std::string_view folderA, const ListFile& b,
                               std::string_view folderB);
