// One list: the base folder, the list's name and origin, its records in four
// record views (View::kAsRead owns them), the folder index, the CRC engine and the
// state of the last comparison or duplicate search.
//
// Error contract: expected failures are returned as result codes
// (ResultCodes.h); wrong calls raise XListFile (ListException.h).
// Every text is in the internal code page (CodePage.h); paths use '\'.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CrcEngine.h"
#include "Digest.h"
#include "FileData.h"
#include "FileIdentity.h"
#include "ListException.h"
#include "ListKinds.h"
#include "PositionArray.h"
#include "Progress.h"
#include "RecordArena.h"
#include "ResultCodes.h"
#include "ScanIssue.h"
#include "TimeTolerance.h"

struct PairingSide;

class ListFile {
 public:
  static constexpr int kGrowStep = 5000;
  static constexpr size_t kMaxText = 255;  // CurDir, LFName, LFNameCompared, LFReadFrom

  int32_t Index;
  std::string CurDir;
  int32_t MaxN = kGrowStep;
  int32_t NowN = 0;
  Origin LFState = Origin::kNone;
  std::string LFName;
  std::string LFNameCompared;
  std::string LFReadFrom;
  ByView<PositionArray<FileData*>> views;  // absent when null
  PositionArray<int32_t> treeIDs;          // per position of View::kFolders
  int32_t viewCount = kViewCount;
  CrcEngine crcEngine;
  // Strong digests of the records' contents, when the list keeps them: a
  // CRC pass fills them in its read, a list file brings them from its digest
  // file.
  ListDigests digests;
  CompareState Compared = CompareState::kNone;
  int32_t ComparedIndex = -1;
  int32_t CmpSameNum = -1;
  int32_t CmpRangeNum = -1;
  uint32_t validFields = 0;
  // What the last scan and CRC pass left out or could not read, in the order
  // met; cleared when a scan starts.
  std::vector<ScanIssue> scanIssues;
  // The file (internal, relative to the base folder) whose folder, name and
  // extension were too long for a record when the last scan ended with
  // kNameTooLong; empty otherwise.
  std::string overlongPath;
  // The walk's options; ReadFolder with options sets them.
  ScanOptions scanOptions;
  // The file of each record as the walk that made the list saw it, by
  // serial - 1 (a symbolic link as the file it points to). Only lists made
  // from a folder in this run have them: list files do not hold them.
  std::vector<FileIdentity> identities;
  // The serials of the records the walk found as symbolic links to a file,
  // ascending.
  std::vector<int32_t> linkSerials;
  ByView<SortKey> sortKey;
  ByView<int32_t> sortStart;
  ByView<int32_t> sortEnd;

  explicit ListFile(int32_t slot);
  virtual ~ListFile();
  ListFile(const ListFile&) = delete;
  ListFile& operator=(const ListFile&) = delete;

  // --- container -----------------------------------------------------------
  void Grow(int32_t newCapacity);
  // Room for records more records in view 0 and recordBytes more of the
  // storage AppendRecord takes them from, for a reader that can tell about
  // how many will come; beyond it, Append and AppendRecord grow as usual.
  // Room never used costs no memory. Nothing is made when the system
  // refuses it.
  void Reserve(int32_t records, size_t recordBytes);
  // A new record with serial NowN + 1 (not yet appended); the caller owns
  // it until Append, and deletes it when it is not appended.
  FileData* NewRecord() const { return new FileData(NowN + 1); }
  // Makes a record with serial NowN + 1 and the three texts in the list's
  // own storage and appends it (the fast way for readers and scans: no
  // heap block per record). nullptr, with nothing appended, when the texts
  // add up to more than 260 bytes (SetNames's kNameTooLong).
  FileData* AppendRecord(std::string_view folder, std::string_view name, std::string_view ext);
  // Appends at View::kAsRead position NowN, growing View::kAsRead when full (by 5000 up to
  // 20,000 entries, then by half its size); takes ownership.
  void Append(FileData* record);
  // Destroys the records from View::kAsRead position count on and makes count the
  // new NowN (a reader undoing a partial read). Other views are not touched.
  void DropRecordsFrom(int32_t count);
  // View::kDuplicates := a copy of View::kAsRead positions 0 .. NowN - 1 (end of every fill).
  void CopyViewZeroToOne();
  // Takes the records for which gone is true out of the list and destroys
  // them (files that have left the disk). The others keep their serials, so
  // their identities, links and digests stay theirs; View::kAsRead and
  // View::kDuplicates keep their order, and a sort over the whole view stays
  // valid. The folder index goes (View::kFolders, View::kCompare and the
  // folder ids): BuildTreeIndex makes it again. Returns the number taken out.
  // O(NowN).
  int32_t RemoveRecords(const std::function<bool(const FileData&)>& gone);
  // Sum of all sizes, whether or not their bit is set.
  int64_t TotalSize() const;
  // Stores text cut to 255 bytes without splitting a double-byte character.
  static std::string CutText(std::string_view text);

  // --- folder scan ----------------------------------------------------------
  // folder: absolute internal folder path ending in '\'. Returns kOk,
  // kStopped, kNameTooLong or kNoRecords.
  Rc ReadFolder(const std::string& folder, const std::string& name, const Progress& progress);
  // The same with walk options (kept in scanOptions for ScanTree/ScanDir).
  Rc ReadFolder(const std::string& folder, const std::string& name, const ScanOptions& options,
                const Progress& progress);
  Rc ScanTree(const std::string& sub, const Progress& progress);
  Rc ScanDir(const std::string& dirPath, const Progress& progress);
  // Returns kOk, kCrcUnreadable (some files unreadable or changed while
  // read, the pass went on; each one is in scanIssues) or kStopped.
  Rc CrcPass(const Progress& progress);

  // The identity the walk saw for record, or nullptr when the list holds
  // none for it. O(1).
  const FileIdentity* IdentityOf(const FileData& record) const {
    size_t at = static_cast<size_t>(record.serial) - 1;
    return LFState == Origin::kFolder && record.serial > 0 && at < identities.size() ? &identities[at] : nullptr;
  }

  // Whether the walk found record as a symbolic link. O(log links).
  bool IsLink(const FileData& record) const;

  // --- sorting and field access ----------------------------------------------
  // kBadArgument for a key that names no order (7, or outside 0 .. 20).
  Rc Sort(SortKey key, View view, int start, int end);
  Rc Reverse(View view, int start, int end);
  SortKey GetSortState(View view, int& start, int& end) const;
  uint32_t FDGetField(int16_t mask, int pos, View view) const;
  const char* FDGetChar(uint32_t fieldBit, int pos, View view) const;
  int64_t FDGetLong(uint32_t fieldBit, int pos, View view) const;
  uint16_t FDGetUShort(uint32_t fieldBit, int pos, View view) const;
  Mark FDGetState(int pos, View view) const;
  int32_t FDGetDoubledIndex(int pos, View view) const;
  int FDGetPath(std::string& out, int pos, View view) const;
  // The record at a valid position, or nullptr.
  FileData* RecordAt(int pos, View view) const {
    return (pos >= 0 && pos < NowN && IsView(view) && views[view]) ? views[view][pos] : nullptr;
  }

  // --- folder index -----------------------------------------------------------
  Rc BuildTreeIndex();
  int32_t GetTreeID(int pos) const;
  // Folder ids tell folder texts apart by their bytes. A folder asked for
  // is taken as spelled; when no folder is spelled so, it is found up to
  // letter case if exactly one spelling of it exists, else it is not there.
  void GetSameDirTreeRange(std::string_view folder, int& first, int& last) const;
  void GetSubTreeRange(std::string_view prefix, int& first, int& last) const;
  // The same; mixed tells that folders beginning with prefix in other
  // letter cases lie within first .. last too (then only the records whose
  // folder begins with prefix exactly belong to it).
  void GetSubTreeRange(std::string_view prefix, int& first, int& last, bool& mixed) const;

  // --- comparison and duplicate search --------------------------------------
  // Times that tolerance takes as equal count as the same time.
  Counted CompareListFile(int start, int end, int prefix, ListFile& other, int otherStart, int otherEnd,
                          int otherPrefix, uint32_t fieldMask, View view, const Progress& progress,
                          const TimeTolerance& tolerance = {});
  // CompareListFile over two sides of a comparison (PathPairing.h), which
  // may leave out records of their ranges; CmpRangeNum counts the side's
  // records. Raises "Sorting Error" and "LSorting Error" as it does.
  Counted CompareSides(const PairingSide& a, ListFile& other, const PairingSide& b, uint32_t fieldMask, View view,
                       const Progress& progress, const TimeTolerance& tolerance = {});
  int ClearCompare();
  Counted FindSameFile(int kind, View view, const Progress& progress);

 private:
  bool ViewSortedOverAll(View view, SortKey key) const;
  // Deletes a record of View::kAsRead, or ends it in place in the arena.
  static void DestroyRecord(FileData* record);
  RecordArena arena_;
};

// BuildTreeIndex of several lists: every sort first, then the rest of each
// index, so that no finished index stands beside another list's sort keys
// (on two lists of millions, the peak of a comparison). Returns kOk, or the
// first failure BuildTreeIndex would give (then no list is indexed).
Rc BuildTreeIndexes(const std::vector<ListFile*>& lists);

// Case-insensitive, double-byte-aware comparison of two texts (ASCII a-z
// folded, a double-byte character compared as one 16-bit unit after every
// single byte). Negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

// The folder order: CompareText, and folder texts equal under it by their
// bytes, so that folders differing only in letter case (two folders on
// Linux) stay apart. Negative, 0 or positive.
int CompareFolders(std::string_view a, std::string_view b);

// Byte equality that answers at once for the texts records share (a list
// keeps each folder text once).
inline bool SameText(std::string_view a, std::string_view b) {
  return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

// Compares two records by a sort key (0..6, 8..20); negative, 0 or positive.
// The folder criterion is CompareFolders; SortKey::kFolderNameExt orders names and extensions
// equal under CompareText further by their bytes.
int CompareByKey(SortKey key, const FileData& a, const FileData& b);

// The comparison protocol the screen and the command-line tool share:
// clears both lists, compares upper's folder upperFolder (relative folder
// text, "" for the whole list) with lower's lowerFolder on View::kCompare with
// field mask 4736 (or fieldMask: a record of another tool leaves out what it
// does not hold) in both directions, with the time tolerance given (none by
// default). Returns the count of the first call, or kStopped.
// A list without records (a folder without files) is compared as nothing:
// every file of the other side is marked missing (×), both lists count as
// compared and the count is 0. Raises XListFile as CompareListFile does, and
// "Index out of range" when a chosen folder holds no record of a list that
// has some.
Counted CompareBothWays(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder,
                        const Progress& progress, const TimeTolerance& tolerance = {},
                        uint32_t fieldMask = field::kCompareMask);

// Whether folder (relative folder text, "" for the whole list) can be a
// side of CompareBothWays: some record of list lies below it, or it is the
// whole of a list without records. Needs the folder index when the list
// has records.
bool ComparableFolder(const ListFile& list, std::string_view folder);

// The fields every record of a compared list holds, for the warning about
// what a comparison could not look at: validFields, or every field for a
// list without records (nothing of it lacks one).
uint32_t ComparedFields(const ListFile& list);

// The duplicate-search protocol: ClearCompare, Sort View::kDuplicates by SortKey::kNameExtSizeCrcTime (kind 1)
// or SortKey::kSizeCrcTime (kind 2), FindSameFile on View::kDuplicates. Returns the count, kBadArgument or
// kStopped.
// Kind 1 takes names that differ only in letter case for different names
// (two files on Linux): within one list a name's folded form is not unique
// once two spellings hold it, so no pairing across case is made there.
// On a list made from a folder in this run, names that are one file are
// then taken apart (SeparateSameFiles) unless sameFilesApart is false.
Counted FindDuplicates(ListFile& list, int kind, const Progress& progress, bool sameFilesApart = true);
