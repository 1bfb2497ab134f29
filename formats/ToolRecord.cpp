/*
 * Reads records kept by other tools into a ListFile. RecogniseRecordFile reads a file's first
 * bytes and RecogniseRecord picks the kind from them; LoadToolRecord opens the file and
 * ReadToolRecord resets the ToolRecord, lets the format's reader feed lines from RecordLines into
 * a RecordBuilder, and then has Finish turn the gathered entries into list records and digest
 * sets. RecordLines counts every line and reports progress; RecordBuilder cleans paths, detects
 * names held twice and notes issues by line number, sorted at the end. Holds, Kinds and UseDigests
 * let a caller pick a digest set, the ambiguous kind included.
 */
#include "ToolRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ChecksumManifest.h"
#include "CodePage.h"
#include "HashdeepFile.h"
#include "ListFormats.h"
#include "MtreeFile.h"
#include "RecordBuilder.h"

std::string_view RecordKindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::kChecksums: return "checksum manifest";
    case RecordKind::kMtree: return "mtree specification";
    case RecordKind::kHashdeep: return "hashdeep file";
    case RecordKind::kNone: break;
  }
  return "";
}

// The kNone check comes first: otherwise a record with no ambiguous kind would claim to hold
// kNone. An ambiguous kind counts as held although no set carries it.
bool ToolRecord::Holds(DigestKind digestKind) const {
  if (digestKind == DigestKind::kNone) return false;
  if (digestKind == ambiguous) return true;
  return std::any_of(digests.begin(), digests.end(),
                     [digestKind](const ListDigests& d) { return d.kind == digestKind; });
}

std::vector<DigestKind> ToolRecord::Kinds() const {
  std::vector<DigestKind> kinds;
  for (const ListDigests& d : digests) kinds.push_back(d.kind);
  if (ambiguous != DigestKind::kNone) kinds.push_back(ambiguous);
  return kinds;
}

// The set is copied into list and relabelled with digestKind; for the ambiguous kind the first set
// is taken whatever its own kind.
bool ToolRecord::UseDigests(ListFile& list, DigestKind digestKind) const {
  for (const ListDigests& d : digests) {
    // The ambiguous kind has the bytes of the first set, of the same size.
    if (d.kind != digestKind && digestKind != ambiguous) continue;
    list.digests = d;
    list.digests.kind = digestKind;
    return true;
  }
  return false;
}

// size must fit the capacity of digest and hex must be exactly twice as long: "0aFf" with size 2
// gives {0x0A, 0xFF}. Bytes past size are left as they were, and a bad digit may leave earlier
// bytes already written.
bool ParseHexDigest(std::string_view hex, size_t size, DigestBytes& digest) {
  if (size == 0 || size > digest.size() || hex.size() != size * 2) return false;
  auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < size; ++i) {
    const int high = value(hex[2 * i]), low = value(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    digest[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

// Examples: "./a//b/./c" gives "a/b/c" and kOk; "/x" and "a/../b" give kOutside; "a/", "." and
// "a/." give kBad. Emptiness and NUL are checked before the leading '/', and a ".." anywhere
// counts as kOutside.
PathCheck CleanRecordPath(std::string_view path, std::string& clean) {
  clean.clear();
  if (path.empty() || path.find('\0') != std::string_view::npos) return PathCheck::kBad;
  if (path.front() == '/') return PathCheck::kOutside;
  if (path.back() == '/') return PathCheck::kBad;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(at, end - at);
    if (part == "..") return PathCheck::kOutside;
    if (!part.empty() && part != ".") {
      if (!clean.empty()) clean.push_back('/');
      clean.append(part);
    }
    // The last component ends at path.size(), which sets at past the end and stops the loop.
    at = end + 1;
  }
  // "." and "a/." name folders.
  const bool folder = path == "." || path.ends_with("/.");
  return clean.empty() || folder ? PathCheck::kBad : PathCheck::kOk;
}

// Every line read is counted, skipped ones too, so numbers match the file's lines. Progress is
// asked before the length check, and a stop sets stopped_ so that the caller can tell it from the
// end. The length is measured after the CR is dropped.
bool RecordLines::Next(std::string_view& line) {
  while (in_.Next(line)) {
    ++number_;
    if (Report(progress_, ProgressPhase::kReadList, number_, 0) != 0) {
      stopped_ = true;
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() <= kMaxRecordLine) return true;
    record_.issues.push_back({number_, RecordProblem::kLongLine, {}});
  }
  return false;
}

void RecordBuilder::Issue(int64_t line, RecordProblem problem, std::string path) {
  record_.issues.push_back({line, problem, std::move(path)});
}

// The path is stored cleaned, so "./a" and "a" count as the same name. entries_, lines_ and twice_
// run parallel by index; byPath_ maps a path to that index. A later line with a taken name keeps
// nothing, marks the first entry and adds an issue at its own line.
void RecordBuilder::Add(int64_t line, RecordEntry&& entry) {
  std::string clean;
  switch (CleanRecordPath(entry.path, clean)) {
    case PathCheck::kOutside: Issue(line, RecordProblem::kOutside, entry.path); return;
    case PathCheck::kBad: Issue(line, RecordProblem::kBadLine, entry.path); return;
    case PathCheck::kOk: break;
  }
  entry.path = std::move(clean);
  auto [it, added] = byPath_.emplace(entry.path, entries_.size());
  if (!added) {
    twice_[it->second] = true;
    Issue(line, RecordProblem::kDuplicate, entry.path);
    return;
  }
  entries_.push_back(std::move(entry));
  lines_.push_back(line);
  twice_.push_back(false);
}

// Relabels every digest of every entry kept so far, whatever kind its reader gave it.
void RecordBuilder::TakeDigestsAs(DigestKind kind) {
  for (RecordEntry& entry : entries_)
    for (auto& digest : entry.digests) digest.first = kind;
}

// Keeps, in the first entry's order, only the digest kinds that every entry not held twice
// carries; size and time count as valid for the list only when every such entry has them. With no
// such entry, no digest set is made and sized and timed stay true.
Rc RecordBuilder::Finish(ListFile& list) {
  // Which digest kinds every record holds.
  std::vector<DigestKind> kinds;
  bool sized = true, timed = true, first = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (twice_[i]) {
      // The first line of a name held twice is named too: neither is taken.
      Issue(lines_[i], RecordProblem::kDuplicate, entries_[i].path);
      continue;
    }
    const RecordEntry& e = entries_[i];
    sized = sized && e.hasSize;
    timed = timed && e.hasTime;
    std::vector<DigestKind> held;
    for (const auto& d : e.digests) held.push_back(d.first);
    if (first) {
      kinds = held;
      first = false;
    } else {
      std::erase_if(kinds, [&](DigestKind k) { return std::find(held.begin(), held.end(), k) == held.end(); });
    }
  }
  // One empty set per kind kept, filled by record serial below.
  record_.digests.clear();
  for (DigestKind kind : kinds) {
    record_.digests.emplace_back();
    record_.digests.back().Reset(kind);
  }
  // No CRC bit: a tool's record carries no CRC-16.
  list.validFields =
      field::kFolder | field::kName | field::kExt | (sized ? field::kSize : 0u) | (timed ? field::kTime : 0u);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (twice_[i]) continue;
    const RecordEntry& e = entries_[i];
    const std::string internal = CodePage::NativePathToInternal(e.path);
    // The folder is everything up to and including the last '\' of the internal path; the
    // extension starts at the last dot of the rest, so "c.tar.gz" gives name "c.tar" and extension
    // ".gz", and ".bashrc" gives an empty name.
    const size_t nameAt = internal.rfind('\\') == std::string::npos ? 0 : internal.rfind('\\') + 1;
    std::string_view file = std::string_view(internal).substr(nameAt);
    // A dot is never the second byte of a double-byte character.
    const size_t dot = file.rfind('.');
    FileData* record = list.AppendRecord(std::string_view(internal).substr(0, nameAt),
                                         dot == std::string_view::npos ? file : file.substr(0, dot),
                                         dot == std::string_view::npos ? std::string_view() : file.substr(dot));
    if (!record) {
      Issue(lines_[i], RecordProblem::kNameTooLong, e.path);
      continue;
    }
    if (e.hasSize) record->size = e.size, record->SetValid(field::kSize);
    if (e.hasTime) record->mtime = e.mtime, record->SetValid(field::kTime);
    // Only digests of the kinds kept are stored; any other kind an entry holds is dropped.
    for (ListDigests& set : record_.digests) {
      for (const auto& d : e.digests)
        if (d.first == set.kind) set.Set(record->serial, d.second.data());
    }
  }
  // The stable sort keeps issues of one line in the order they were added; Finish adds issues for
  // earlier lines after reading, so the list must be sorted by line here.
  std::stable_sort(record_.issues.begin(), record_.issues.end(),
                   [](const RecordIssue& a, const RecordIssue& b) { return a.line < b.line; });
  if (list.NowN == 0) return Rc::kNoRecords;
  return Rc::kOk;
}

namespace {

// The lines of head that say something: no blank line, no comment.
template <typename Visit>
void ForEachHeadLine(std::string_view head, Visit visit) {
  // Stops as soon as visit returns false; a last line cut off by the head's end is still visited.
  size_t at = 0;
  while (at < head.size()) {
    size_t end = head.find('\n', at);
    if (end == std::string_view::npos) end = head.size();  // may be cut: still a start
    std::string_view line = head.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    if (!visit(line)) return;
  }
}

}  // namespace

// The fixed headers are tested first; otherwise the first line that is neither blank nor a '#'
// comment decides alone, with a checksum line tested before an mtree line.
RecordKind RecogniseRecord(std::string_view head) {
  if (head.substr(0, 17) == "%%%% HASHDEEP-1.0") return RecordKind::kHashdeep;
  if (head.substr(0, 6) == "#mtree") return RecordKind::kMtree;
  RecordKind kind = RecordKind::kNone;
  ForEachHeadLine(head, [&](std::string_view line) {
    const size_t text = line.find_first_not_of(" \t");
    if (text == std::string_view::npos || line[text] == '#') return true;
    if (LooksLikeChecksumLine(line))
      kind = RecordKind::kChecksums;
    else if (LooksLikeMtreeLine(line))
      kind = RecordKind::kMtree;
    return false;
  });
  return kind;
}

// A stop, an overlong line or a failed read returns before Finish, so the list gets no records in
// those cases.
Rc ReadToolRecord(ListFile& list, RecordLineReader& in, RecordKind kind, const std::string& name, ToolRecord& record,
                  const Progress& progress) {
  record = ToolRecord();
  record.kind = kind;
  RecordLines lines(in, record, progress);
  RecordBuilder builder(record);
  switch (kind) {
    case RecordKind::kChecksums: ReadChecksumManifest(lines, builder, record); break;
    case RecordKind::kMtree: ReadMtreeFile(lines, builder); break;
    case RecordKind::kHashdeep: ReadHashdeepFile(lines, builder); break;
    case RecordKind::kNone: return Rc::kBadFormat;
  }
  if (lines.Stopped()) return Rc::kStopped;
  if (in.TooLong()) return Rc::kBadFormat;
  if (in.Failed()) return Rc::kCannotOpen;
  Rc result = builder.Finish(list);
  list.LFState = Origin::kListFile;
  return FinishListLoad(list, result, name, "");
}

RecordKind RecogniseRecordFile(const std::string& nativePath) {
  // O_NONBLOCK keeps the open from waiting on a FIFO; only a regular file is read, and any other
  // leaves head empty, which RecogniseRecord answers with kNone.
  const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return RecordKind::kNone;
  struct stat st;
  std::string head;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    head.resize(kRecogniseBytes);
    ssize_t got;
    do got = pread(fd, head.data(), head.size(), 0);
    while (got < 0 && errno == EINTR);
    head.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  close(fd);
  return RecogniseRecord(head);
}

Rc LoadToolRecord(ListFile& list, const std::string& nativePath, RecordKind kind, const std::string& name,
                  ToolRecord& record, const Progress& progress) {
  RecordLineReader in;
  if (!in.Open(nativePath)) return Rc::kCannotOpen;
  Rc result = ReadToolRecord(list, in, kind, name, record, progress);
  // LFReadFrom is set only when reading succeeded.
  if (result == Rc::kOk) list.LFReadFrom = ListFile::CutText(CodePage::NativePathToInternal(nativePath));
  return result;
}
