// Duplicates people can delete: the duplicate search's groups split into
// classes of byte-identical files wherever the files can be read.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ListFile.h"
#include "SearchRoots.h"
#include "VerifyProgress.h"

// Why the bytes of a list's file could not be compared.
enum class VerifyFailureKind : int8_t {
  kUnreadable,   // opening or reading failed (error: errno)
  kOutsideBase,  // the path leads outside the base folder: never opened
  kChanged,      // no longer the record's size and time
  kNotRegular,   // a FIFO, device, socket or folder stands at the path now
};

struct VerifyFailure {
  VerifyFailureKind kind = VerifyFailureKind::kUnreadable;
  int error = 0;
};

// A file whose bytes could not take part in a verification.
struct VerifyIssue {
  const FileData* record = nullptr;
  VerifyFailure failure;
};

struct DuplicateOptions {
  bool verify = true;         // compare the members' bytes; false keeps the size-and-CRC answer
  bool includeEmpty = false;  // empty files take part
  int64_t minSize = 0;        // files below this size take part in no group
  // A list read from a list file: the native folder its paths are read
  // beneath. Empty: none of its files is read, every group rests on its CRC.
  std::string base;
  // Names that are one file (hard links, a link and its target) stay
  // members of their group each; otherwise only the first is a member.
  bool hardLinks = false;
  // A list merged from several folders (MergeRoots): each record is read
  // beneath its own root. nullptr: beneath the list's base folder.
  const SearchRoots* roots = nullptr;
  int64_t maxSize = INT64_MAX;  // files above this size take part in no group
};

// The file a list file's member led to when it was opened.
struct OpenedName {
  FileIdentity identity;
  bool throughLink = false;
};

struct DuplicateResult {
  int found = 0;
  // Per group number - 1: 1 when every member's bytes were compared, 0 when
  // the group rests on sizes and CRCs alone.
  std::vector<uint8_t> verified;
  // Members that could not be read, in the order met. A list file's members
  // that are gone or changed since the list was made are not among them:
  // their group resting on its CRC says so.
  std::vector<VerifyIssue> issues;
  // Per group number - 1: how many distinct files its members are.
  std::vector<int32_t> files;
  // The other names of a member that is one file with them, in View::kDuplicates
  // order. Without hardLinks these names are in no group.
  std::unordered_map<const FileData*, std::vector<const FileData*>> sameFileAs;
  // A list file's members opened beneath its base folder: what each led to.
  std::unordered_map<const FileData*, OpenedName> opened;
};

// The duplicate search of kind 1 (name, extension, size, CRC) or 2 (size,
// CRC) with the files' bytes as the last word. The files are those beneath the
// list's base folder.
//
// A list made from a folder (Origin::kFolder) may come without its CRC pass: only
// files that share their size (and, kind 1, name and extension) with
// another one are read; pairs are compared byte by byte at once, larger
// runs get their CRCs first. A list read from a list file keeps its CRC
// groups; with a base folder, every member whose file is still there with
// the recorded size and time is compared, members that are not rest on their
// CRC. A list's paths are opened beneath its base folder only (the walked
// folder, or options.base): a path that leads out is an issue, never read,
// and no member of a group. Members that hold a strong digest
// (ListFile::digests) are grouped by it instead and those groups count as
// verified.
// On a folder, a member that cannot be read leaves its group (nothing says
// it is a duplicate) and is an issue. While members are compared, kVerify
// events count the bytes compared of those the check expects (every member
// but a group's first once, more when a member meets a second class): done
// ends at total when each group's members are all alike. The CRC pass of a
// list made from a folder and the check are one reading (PartOfReading):
// the kCrc events' total counts the check's bytes at most, the kVerify
// events count on from the pass's bytes.
//
// Leaves the list as FindDuplicates does (View::kDuplicates sorted with the kind's key,
// marks Mark::kMissing/kTimeDiff/kSame, group numbers 1.. in View::kDuplicates order of the groups' first
// members, Compared CompareState::kDuplicatesNameSizeCrc or kDuplicatesSizeCrc, CmpSameNum), over the classes found. On a list
// made from a folder in this run, and among a list file's members opened
// beneath its base, names that are one file are never duplicates of each
// other: a class that is one file is no group, and
// (without hardLinks) only a file's first name is a member. Returns the
// number of records in a group, kBadArgument for an unknown kind, kStopped
// when stopped.
Counted FindVerifiedDuplicates(ListFile& list, int kind, const DuplicateOptions& options, const Progress& progress,
                               DuplicateResult& result);

// Several folders searched as one: the CRCs FindVerifiedDuplicates reads
// first on a list made from a folder, read on the lists of the roots
// (made from their folders in this run, each read beneath its own folder)
// before MergeRoots joins them; the search on the merged list (with
// DuplicateOptions::roots) then reads no file for a CRC. Returns kOk or
// kStopped.
Rc ReadDuplicateCandidates(const std::vector<ListFile*>& lists, int kind, const DuplicateOptions& options,
                           const Progress& progress);

// The base folder of a list's paths, open for OpenRecordBeneath; error holds
// errno when it could not be opened ("" names none: ENOENT).
class BaseFolder {
 public:
  explicit BaseFolder(const std::string& nativeFolder);
  ~BaseFolder();
  BaseFolder(const BaseFolder&) = delete;
  BaseFolder& operator=(const BaseFolder&) = delete;
  int fd = -1;
  int error = 0;
};

// The record's file opened for reading its bytes, beneath base: a regular
// file of the recorded size and time. fromListFile: the path comes from a
// list file, and a symbolic link is followed only while it stays beneath
// base (OpenListPathBeneath); else it comes from a walk of base, and only
// the file's own name may be a link (OpenBeneath). Returns the descriptor,
// or -1 with failure set; throughLink, if given, tells whether a symbolic
// link on the way was followed.
int OpenRecordBeneath(const BaseFolder& base, const FileData& f, bool fromListFile, VerifyFailure& failure,
                      bool* throughLink = nullptr);

// Which of two files a failed comparison could not read.
struct ReadError {
  int side = 0;  // 0 the first, 1 the second
  VerifyFailure failure;
};

// Whether two open files hold the same bytes over size bytes (read with
// pread from offset 0). Each block's bytes are counted in check, which
// reports them; kStopped when it stops, kCrcUnreadable when a read fails or
// comes short (said in error, if given), else a count of 1 (equal) or 0.
Counted SameContent(int fdA, int fdB, int64_t size, VerifyProgress& check, ReadError* error = nullptr);
