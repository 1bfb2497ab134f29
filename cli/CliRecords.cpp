#include "CliRecords.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "CodePage.h"
#include "ContentVerify.h"
#include "PathPairing.h"
#include "RecordWriters.h"

namespace {

bool IsRecord(const CliInput& input) {
  return input.record.kind != RecordKind::kNone;
}

// The kinds a side can offer: a record's, a list's digest file's, or any
// for a folder (it computes them).
bool CanOffer(const CliInput& input, DigestKind kind) {
  if (input.isFolder) return true;
  if (IsRecord(input)) return input.record.Holds(kind);
  return input.list->digests.kind == kind;
}

// The digest of the file's bytes, or false when it cannot be read.
bool DigestOfFile(int fd, DigestKind kind, DigestBytes& digest) {
  Digester digester;
  digester.Start(kind);
  unsigned char block[65536];
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    digester.Update(block, static_cast<size_t>(got));
  }
  digest = digester.Finish();
  return true;
}

// Tells the two kinds an ambiguous manifest may hold apart by digesting a
// few files of the folder it is compared with: the kind that matches one of
// them. kNone when none matched (every file tried changed, or none paired).
DigestKind TellAmbiguousKind(const CliInput& record, const std::string& recordFolder, const CliInput& folder,
                             const std::string& folderFolder) {
  const DigestKind kinds[] = {record.record.digests.front().kind, record.record.ambiguous};
  const ListDigests& bytes = record.record.digests.front();
  BaseFolder base(CodePage::InternalPathToNative(folder.list->CurDir));
  if (base.fd < 0) return DigestKind::kNone;
  DigestKind found = DigestKind::kNone;
  int tried = 0;
  ForEachPairing(
      ChosenSide(*record.list, recordFolder, View::kCompare), ChosenSide(*folder.list, folderFolder, View::kCompare),
      [&](FileData* f, FileData* g) {
        if (!f || !g || !bytes.Of(*f)) return true;
        VerifyFailure failure;
        const int fd = OpenRecordBeneath(base, *g, false, failure);
        if (fd < 0) return true;
        for (DigestKind kind : kinds) {
          DigestBytes digest{};
          if (DigestOfFile(fd, kind, digest) && std::memcmp(digest.data(), bytes.Of(*f), DigestSize(kind)) == 0)
            found = kind;
          if (found != DigestKind::kNone) break;
        }
        close(fd);
        return found == DigestKind::kNone && ++tried < 16;
      });
  return found;
}

// The kind both sides can hold, the record's own first; kNone when none.
DigestKind CommonKind(const CliInput& record, const CliInput& other) {
  for (DigestKind kind : record.record.Kinds())
    if (CanOffer(other, kind)) return kind;
  return DigestKind::kNone;
}

std::string KindNames(const CliInput& record) {
  std::string names;
  for (DigestKind kind : record.record.Kinds()) {
    if (!names.empty()) names += Tr(clitext::kListSeparator);
    names += DigestName(kind);
  }
  return names;
}

// Gives input the digests of kind (kNone: none at all).
void UseKind(CliInput& input, DigestKind kind) {
  if (IsRecord(input)) {
    input.list->digests.Reset(DigestKind::kNone);
    if (kind != DigestKind::kNone) input.record.UseDigests(*input.list, kind);
    // Content is known to the record through its digest, not a CRC.
    if (kind != DigestKind::kNone) input.list->validFields |= field::kCrc;
  } else if (input.isFolder && input.list->digests.kind != kind) {
    // The comparison reads the files it needs with their digests.
    input.list->digests.Reset(kind);
  }
}

}  // namespace

uint32_t PrepareRecordSides(CliInput& a, const std::string& folderA, CliInput& b, const std::string& folderB,
                            bool quiet) {
  if (!IsRecord(a) && !IsRecord(b)) return field::kCompareMask;
  CliInput& record = IsRecord(a) ? a : b;
  CliInput& other = IsRecord(a) ? b : a;
  DigestKind kind = CommonKind(record, other);
  // A folder can be either kind: its files tell which.
  const bool untold = record.record.ambiguous != DigestKind::kNone && other.isFolder && !IsRecord(other);
  if (kind != DigestKind::kNone && untold && record.list->NowN > 0 && other.list->NowN > 0) {
    const DigestKind told =
        &record == &a ? TellAmbiguousKind(a, folderA, b, folderB) : TellAmbiguousKind(b, folderB, a, folderA);
    if (told != DigestKind::kNone)
      kind = told;
    else if (!quiet)
      PrintNote(TrFormat(clitext::kRecordKindUntold, {record.arg, std::string(DigestName(kind)),
                                                      std::string(DigestName(record.record.ambiguous))}));
  }
  if (kind == DigestKind::kNone && !record.record.digests.empty())
    PrintNote(TrFormat(clitext::kRecordNoCommonDigest, {record.arg, KindNames(record), other.arg}));
  UseKind(a, kind);
  UseKind(b, kind);
  uint32_t mask = field::kCompareMask & ~field::kCrc;
  for (const CliInput* side : {&a, &b})
    if (IsRecord(*side)) mask &= side->list->validFields | ~(field::kSize | field::kTime);
  return mask;
}

namespace {

std::string IssueText(const RecordIssue& issue) {
  const std::string path = ForStderr(CodePage::InternalPathToUtf8(CodePage::NativePathToInternal(issue.path)));
  switch (issue.problem) {
    case RecordProblem::kBadLine: return Tr(clitext::kRecordBadLine);
    case RecordProblem::kLongLine: return TrFormat(clitext::kRecordLongLine, {std::to_string(kMaxRecordLine)});
    case RecordProblem::kOutside: return TrFormat(clitext::kRecordOutside, {path});
    case RecordProblem::kDuplicate: return TrFormat(clitext::kRecordDuplicate, {path});
    case RecordProblem::kNameTooLong: return TrFormat(clitext::kRecordNameTooLong, {path});
  }
  return "";
}

}  // namespace

bool ReportRecordIssues(const CliInput& input) {
  for (const RecordIssue& issue : input.record.issues)
    PrintError(input.arg + ":" + std::to_string(issue.line) + IssueText(issue));
  return !input.record.issues.empty();
}

bool WriteRecordToStdout(const ListFile& list, RecordFormat format, const std::string& listArg,
                         std::vector<const FileData*>& skipped, std::string& message) {
  const std::string formatName(RecordFormatName(format));
  switch (CheckRecordWrite(list, format)) {
    case RecordWriteCheck::kNeedsDigest:
      message = TrFormat(clitext::kFormatNeedsDigest,
                         {listArg, formatName, std::string(DigestName(DigestKindForFormat(format)))});
      return false;
    case RecordWriteCheck::kNeedsFields:
      message = TrFormat(clitext::kFormatNeedsFields, {listArg, formatName});
      return false;
    case RecordWriteCheck::kOk: break;
  }
  const bool written = WriteRecordFormat(
      list, format,
      [](std::string_view bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && !cliprogress::StopRequested();
      },
      skipped);
  if (written && FlushOutput()) return true;
  message = cliprogress::StopRequested() ? std::string(Tr(clitext::kStandardOutput)) + Tr(clitext::kStopped)
                                         : Tr(clitext::kOutputFailed);
  return false;
}
