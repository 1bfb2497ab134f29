#include "CliCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CliExit.h"
#include "CliInput.h"
#include "CliMoves.h"
#include "CliOutput.h"
#include "CliRecords.h"
#include "CliText.h"
#include "CliTimeHint.h"
#include "CliVerifyReport.h"
#include "CodePage.h"
#include "ComparedPairs.h"
#include "DigestCompare.h"
#include "JsonFormat.h"
#include "JsonLine.h"
#include "LiveCompare.h"
#include "MarkCounts.h"

namespace {

// The marks a comparison gives, in the order the statistics show them.
constexpr std::array<Mark, 7> kCompareMarks = {Mark::kSame,   Mark::kNewer,   Mark::kOlder,  Mark::kCrcDiff,
                                               Mark::kLarger, Mark::kSmaller, Mark::kMissing};

// Each count once, under the mark's status word, so that the counts of a
// side add up to its files.
std::string CountsJson(const MarkCounts& counts) {
  JsonObject object;
  for (Mark state : kCompareMarks) object.Int(MarkStatus(state), counts.CountOf(state));
  return object.Text();
}

std::string CountsText(const char* side, const MarkCounts& counts) {
  std::string line = std::string(side) + ":";
  for (Mark state : kCompareMarks)
    line += std::string(" ") + MarkText(state) + " " + std::to_string(counts.CountOf(state));
  return line;
}

// One side of a row: where the file is and what the list knows of it.
std::string SideJson(const FileData* record) {
  if (!record) return "null";
  JsonObject side;
  side.Name("path", RecordPath(*record)).Str("mark", MarkForOutput(record->state));
  side.Str("status", MarkStatus(record->state));
  AddRecordFields(side, *record);
  return side.Text();
}

// The pairs whose bytes could not be compared, by their records.
using Unverified = std::map<std::pair<const FileData*, const FileData*>, VerifyFailure>;

// B's time minus A's, for pairs whose times differ and both count: 古/新,
// or ○ within a time tolerance. Saturates rather than overflows.
bool TimeDiff(const ComparedPair& pair, int64_t& diff) {
  if (!pair.upper || !pair.lower) return false;
  const FileData& f = *pair.upper;
  const FileData& g = *pair.lower;
  bool timed = (f.validFields & field::kTime) && (g.validFields & field::kTime);
  bool byTime = f.state == Mark::kOlder || f.state == Mark::kNewer || f.state == Mark::kSame;
  if (!timed || !byTime || f.mtime == g.mtime) return false;
  if (__builtin_sub_overflow(g.mtime, f.mtime, &diff)) diff = g.mtime > f.mtime ? INT64_MAX : INT64_MIN;
  return true;
}

std::string_view Below(std::string_view folder, size_t skip) {
  return folder.substr(std::min(folder.size(), skip));
}

// Whether the comparison paired two files across letter case: their paths
// below the chosen folders (skipA and skipB bytes of folder text) are
// spelled differently.
bool NamesDiffer(const ComparedPair& pair, size_t skipA, size_t skipB) {
  if (!pair.upper || !pair.lower) return false;
  const FileData& f = *pair.upper;
  const FileData& g = *pair.lower;
  return Below(f.Folder(), skipA) != Below(g.Folder(), skipB) || f.Name() != g.Name() || f.Ext() != g.Ext();
}

// A row: "a" / "b" when only that side has the file, "both" otherwise; the
// path, mark and status are a's when it has the file. renamed: the pair's
// paths differ in letter case, and b's path is shown too. unverified: why
// the pair's bytes could not be compared, if they could not. With --null
// the paths alone.
void PrintPair(const ComparedPair& pair, bool renamed, const CliOptions& o, const VerifyFailure* unverified) {
  const FileData* shown = pair.upper ? pair.upper : pair.lower;
  std::string path = RecordPath(*shown);
  std::string pathB = renamed ? RecordPath(*pair.lower) : std::string();
  if (o.nullTerminated) {
    OutNullTerminated(path);
    if (renamed) OutNullTerminated(pathB);
  } else if (o.json) {
    const char* side = !pair.lower ? "a" : !pair.upper ? "b" : "both";
    JsonObject row;
    row.Str("side", side)
        .Name("path", path)
        .Str("mark", MarkForOutput(shown->state))
        .Str("status", MarkStatus(shown->state));
    if (renamed) row.Name("path_b", pathB).Raw("name_differs", "true");
    if (int64_t diff = 0; TimeDiff(pair, diff)) row.Int("time_diff", diff);
    row.Raw("a", SideJson(pair.upper)).Raw("b", SideJson(pair.lower));
    if (unverified) row.Raw("verified", "false").Str("reason", VerifyFailureWord(*unverified));
    OutLine(row.Text());
  } else {
    std::string markA = pair.upper ? MarkForOutput(pair.upper->state) : "-";
    std::string markB = pair.lower ? MarkForOutput(pair.lower->state) : "-";
    OutLine(markA + " " + markB + " " + ForStdout(renamed ? path + " -> " + pathB : path));
  }
}

bool Identical(const ComparedPair& pair) {
  return pair.upper && pair.lower && pair.upper->state == Mark::kSame && pair.lower->state == Mark::kSame;
}

// Checks that the folder a partial comparison starts from exists in the list.
bool FolderInList(const CliInput& input, const std::string& folder, const std::string& given) {
  int first = -1, last = -2;
  if (input.list->NowN > 0) input.list->GetSubTreeRange(folder, first, last);
  if (first >= 0 || (input.list->NowN == 0 && folder.empty())) return true;
  PrintError(given + Tr(clitext::kFolderNotInList) + input.arg);
  return false;
}

// Against an empty folder every file of the other side is missing there.
int CompareWithNothing(ListFile& list, const std::string& folder) {
  list.ClearCompare();
  if (list.NowN == 0) return 0;
  int first = -1, last = -2;
  list.GetSubTreeRange(folder, first, last);
  for (int i = first; i >= 0 && i <= last; ++i) list.views[View::kCompare][i]->state = Mark::kMissing;
  return 0;
}

// Names each pair whose bytes could not be compared by its file that
// failed.
Unverified ReportUnverified(const LiveCompareResult& live, const ListFile& a, const ListFile& b) {
  Unverified pairs;
  for (const UnverifiedPair& pair : live.unverified) {
    const ListFile& list = pair.side == 0 ? a : b;
    ReportVerifyFailure(CodePage::InternalPathToUtf8(list.CurDir), pair.side == 0 ? *pair.upper : *pair.lower,
                        pair.failure);
    pairs.emplace(std::make_pair(pair.upper, pair.lower), pair.failure);
  }
  return pairs;
}

}  // namespace

int RunCompare(const CliOptions& o) {
  ReuseList reuse;
  if (int status = reuse.Start(o); status >= 0) return status;
  // Folders are scanned only: the comparison reads the files that can
  // decide a mark.
  std::vector<CliInput> inputs;
  int status =
      ResolveAndLoad(o.operands, inputs, o.quiet, true, ScanOptionsOf(o), false, o.hasReuse ? &reuse : nullptr);
  if (status >= 0) return status;
  CliInput& a = inputs[0];
  CliInput& b = inputs[1];
  std::vector<ListFile*> indexed;
  for (CliInput* input : {&a, &b}) {
    // The comparison works in folder order; the display order is not
    // needed, and on lists of millions it is memory the index can use.
    input->list->views[View::kDuplicates].reset();
    if (input->list->NowN > 0) indexed.push_back(input->list.get());
  }
  if (BuildTreeIndexes(indexed) != Rc::kOk) {
    PrintError((a.list->NowN > 0 ? a : b).arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  std::string folderA = o.hasFromA ? InternalRelativeFolder(o.fromA) : "";
  std::string folderB = o.hasFromB ? InternalRelativeFolder(o.fromB) : "";
  if (!FolderInList(a, folderA, o.fromA) || !FolderInList(b, folderB, o.fromB)) return cliexit::kError;

  const uint32_t fieldMask = PrepareRecordSides(a, folderA, b, folderB, o.quiet);
  int identical = 0;
  LiveCompareResult live;
  MovedFilesResult moves;
  {
    // One display for the comparison's reading and the search for moves.
    ProgressBar bar(!o.quiet && ProgressBar::StderrIsTerminal());
    if (a.list->NowN == 0 || b.list->NowN == 0) {
      CompareWithNothing(*a.list, folderA);
      CompareWithNothing(*b.list, folderB);
      // Against nothing, no CRC of a folder's file can decide a mark.
      for (CliInput* input : {&a, &b})
        if (input->list->LFState == Origin::kFolder) input->list->validFields |= field::kCrc;
    } else {
      // Folders are read now, for the files that can decide a mark.
      const int64_t movesBytes = o.moves ? MovedFilesReadingBound(*a.list, folderA, *b.list, folderB) : 0;
      Counted compared = CompareLive(*a.list, folderA, *b.list, folderB, o.verify, bar.ReadCallback(movesBytes), live,
                                     ToleranceOf(o), fieldMask);
      if (compared == Rc::kStopped) return StoppedExitStatus();
      identical = compared.count() - DecideByDigests(*a.list, folderA, *b.list, folderB);
    }
    if (o.moves &&
        FindMovedFiles(*a.list, folderA, *b.list, folderB, bar.ReadCallback(), moves) == Rc::kStopped)
      return StoppedExitStatus();
  }
  // The comparison read files too: its failures are among the issues.
  bool unreadA = ReportScanIssues(a);
  bool unreadB = ReportScanIssues(b);
  ReportReuse(a, o);
  ReportReuse(b, o);
  Unverified unverified = ReportUnverified(live, *a.list, *b.list);

  if (o.json) OutLine(JsonHeader("compare"));
  bool differs = false;
  // Pairs met across letter case: on Linux they are two names, so a
  // difference, unless the user asks to ignore case.
  int renamedPairs = 0;
  ForEachComparedPair(*a.list, folderA, *b.list, folderB, [&](const ComparedPair& pair) {
    const bool renamed = !o.ignoreCase && NamesDiffer(pair, folderA.size(), folderB.size());
    auto failure = unverified.empty() ? unverified.end() : unverified.find({pair.upper, pair.lower});
    bool checked = failure == unverified.end();
    bool same = Identical(pair);
    if (renamed) {
      ++renamedPairs;
      if (same && checked) --identical;  // an unverified pair is not counted already
      same = false;
    }
    differs = differs || !same;
    // A pair that looks identical but could not be verified is shown.
    if (!same || !checked || o.all) PrintPair(pair, renamed, o, checked ? nullptr : &failure->second);
  });
  // Paths alone (--null) are the differing rows, the moved files among them.
  if (o.moves && !o.nullTerminated) PrintMoves(moves, o.json);
  // Records outside the compared range carry no mark.
  const MarkCounts countsA = CountMarks(*a.list, View::kAsRead, 0, a.list->NowN - 1);
  const MarkCounts countsB = CountMarks(*b.list, View::kAsRead, 0, b.list->NowN - 1);
  // An empty folder's list knows every field it would have had.
  uint32_t fieldsA = a.list->NowN > 0 ? a.list->validFields : field::kAllData;
  uint32_t fieldsB = b.list->NowN > 0 ? b.list->validFields : field::kAllData;
  uint32_t shared = fieldsA & fieldsB;
  if (o.nullTerminated) {
    // Paths only: the counts would be records for xargs.
  } else if (o.json) {
    JsonObject summary;
    summary.Int("identical", identical)
        .Raw("a", CountsJson(countsA))
        .Raw("b", CountsJson(countsB))
        .Raw("missing_fields", JsonStringArray(MissingFields(shared)));
    if (renamedPairs > 0) summary.Int("name_differs", renamedPairs);
    if (o.verify) summary.Int("unverified", static_cast<int64_t>(unverified.size()));
    if (o.moves) AddMovesSummary(summary, moves);
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
  } else {
    OutLine(Tr(clitext::kIdentical) + std::to_string(identical));
    OutLine(CountsText("a", countsA));
    OutLine(CountsText("b", countsB));
    if (renamedPairs > 0) OutLine(TrFormat(clitext::kCaseOnlyNames, {std::to_string(renamedPairs)}));
    if (o.moves) OutLine(MovesSummaryText(moves));
  }
  const ListDigests& digestsA = a.list->digests;
  const ListDigests& digestsB = b.list->digests;
  if (digestsA.Any() && digestsB.Any() && digestsA.kind != digestsB.kind)
    PrintNote(TrFormat(clitext::kDigestKindsDiffer,
                       {DigestName(digestsA.kind), DigestName(digestsB.kind)}));
  std::string warning = FieldWarning(clitext::kCompareWarning, shared);
  if (!warning.empty()) PrintNote(warning);
  if (o.verify && !(a.isFolder && b.isFolder)) PrintNote(Tr(clitext::kVerifyFoldersOnly));
  ReportTimeHint(a, folderA, b, folderB, o);
  bool unreadMoves = o.moves && ReportMoveNotes(moves, *a.list, *b.list);
  // Both lists are loaded here; files left without a CRC, or pairs whose
  // bytes could not be compared, make the comparison incomplete, which is
  // trouble as diff reports it. Moved files are still differences.
  if (unreadA || unreadB || !unverified.empty() || unreadMoves) return cliexit::kError;
  return differs ? cliexit::kDifferent : cliexit::kOk;
}
