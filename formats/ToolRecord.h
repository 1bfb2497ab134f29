// Records of files kept by other tools, read as lists: checksum manifests
// (sha256sum and its kin, GNU and BSD forms), mtree files and
// hashdeep files. Such a record becomes a list whose records hold what the
// record holds (a size, a time) and no CRC-16; its digests go with it (one
// set per digest kind it holds), so that it can be compared with a folder,
// a list or another record.
//
// A record may come from anywhere: its paths are data. A path that is
// absolute or climbs with "..", a line that cannot be read, a line longer
// than kMaxRecordLine and a name that stands on two lines are named in
// issues and never guessed at (a name held twice keeps no record at all).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Digest.h"
#include "LineReader.h"
#include "ListFile.h"

enum class RecordKind : uint8_t { kNone, kChecksums, kMtree, kHashdeep };

// "checksum manifest", "mtree specification", "hashdeep file".
std::string_view RecordKindName(RecordKind kind);

// Lines of a record are bounded: a longer one is an issue, not a record.
inline constexpr size_t kMaxRecordLine = 32768;
// Lines up to this length are read (those over kMaxRecordLine are left out
// with an issue); a longer one ends the reading and refuses the record, so
// that an endless line costs no more than this.
inline constexpr size_t kRecordReadLine = 1 << 20;

// The lines of a record: up to kRecordReadLine, every byte but the line
// feed kept. A name may hold a CR or 0x1A (sha256sum writes 0x1A as it is,
// xxhsum and hashdeep a CR too), which the rule of list files would drop or
// take for the end of the file; the one CR of a CR LF line end is dropped
// as sha256sum -c drops it.
class RecordLineReader : public LineReader {
 public:
  RecordLineReader() : LineReader(kRecordReadLine, Bytes::kRaw) {}
};
// The bytes RecogniseRecord wants to see of a file's start.
inline constexpr size_t kRecogniseBytes = 65536;

enum class RecordProblem : uint8_t {
  kBadLine,      // not a line of the format (or a bad digest: wrong length, not hexadecimal)
  kLongLine,     // longer than kMaxRecordLine
  kOutside,      // an absolute path, or one that climbs out with ".."
  kDuplicate,    // the name stands on another line too
  kNameTooLong,  // folder, name and extension over 260 bytes
};

struct RecordIssue {
  int64_t line = 0;  // 1-based line of the record
  RecordProblem problem = RecordProblem::kBadLine;
  std::string path;  // native path the line names, "" when it names none
};

// What reading a record gave besides the list's records.
struct ToolRecord {
  RecordKind kind = RecordKind::kNone;
  // The digests of the records, one set per kind the record holds for
  // every file (by record serial).
  std::vector<ListDigests> digests;
  // A checksum manifest in the GNU form cannot tell MD5 from XXH3-128, nor
  // SHA-512 from BLAKE2b-512, by its lines: then digests holds one set of
  // the first kind and ambiguous names the other, which the same bytes may
  // be as well.
  DigestKind ambiguous = DigestKind::kNone;
  std::vector<RecordIssue> issues;

  // Whether the record holds digests of digestKind (or may, when ambiguous).
  bool Holds(DigestKind digestKind) const;
  // Gives list the record's digests of digestKind as its own (list.digests);
  // false when the record holds none of that kind.
  bool UseDigests(ListFile& list, DigestKind digestKind) const;
  // The kinds held, the unambiguous one first.
  std::vector<DigestKind> Kinds() const;
};

// The kind of record whose first bytes are head (a checksum manifest: its
// first line that is no comment is a digest line; an mtree file:
// "#mtree", or a first entry or "/set" in its keywords; a hashdeep file:
// its header), kNone for anything else (a list file among them).
RecordKind RecogniseRecord(std::string_view head);

// Reads a record of kind into a freshly constructed list (records appended
// to view 0 in the record's order, view 1, LFName := name, LFState :=
// kListFile, no CRC in validFields). Returns kOk, kStopped or kNoRecords
// (no record could be read; issues say why).
Rc ReadToolRecord(ListFile& list, RecordLineReader& in, RecordKind kind, const std::string& name, ToolRecord& record,
                  const Progress& progress);

// The kind of record the file at nativePath holds (by its first bytes);
// kNone for any other file and for one that cannot be read.
RecordKind RecogniseRecordFile(const std::string& nativePath);
// Opens nativePath and reads it as ReadToolRecord does; LFReadFrom := the
// internal form of nativePath. kCannotOpen when it cannot be opened.
Rc LoadToolRecord(ListFile& list, const std::string& nativePath, RecordKind kind, const std::string& name,
                  ToolRecord& record, const Progress& progress);
