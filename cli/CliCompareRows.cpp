#include "CliCompareRows.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "CliMoves.h"
#include "CliOutput.h"
#include "CliText.h"
#include "CliVerifyReport.h"
#include "ComparedPairs.h"
#include "JsonFormat.h"
#include "JsonLine.h"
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

bool Identical(const ComparedPair& pair) {
  return pair.upper && pair.lower && pair.upper->state == Mark::kSame && pair.lower->state == Mark::kSame;
}

void PrintJsonRow(const ComparedPair& pair, bool renamed, const std::string& path, const std::string& pathB,
                  const VerifyFailure* unverified) {
  const FileData* shown = pair.upper ? pair.upper : pair.lower;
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
}

// A row: "a" / "b" when only that side has the file, "both" otherwise; the
// path, mark and status are a's when it has the file. renamed: the pair's
// paths differ in letter case, and b's path is shown too. unverified: why
// the pair's bytes could not be compared, if they could not. With --null
// the paths alone.
void PrintPair(const ComparedPair& pair, bool renamed, OutputForm form, const VerifyFailure* unverified) {
  const std::string path = RecordPath(pair.upper ? *pair.upper : *pair.lower);
  const std::string pathB = renamed ? RecordPath(*pair.lower) : std::string();
  switch (form) {
    case OutputForm::kNullPaths:
      OutNullTerminated(path);
      if (renamed) OutNullTerminated(pathB);
      break;
    case OutputForm::kJson: PrintJsonRow(pair, renamed, path, pathB, unverified); break;
    case OutputForm::kText: {
      std::string markA = pair.upper ? MarkForOutput(pair.upper->state) : "-";
      std::string markB = pair.lower ? MarkForOutput(pair.lower->state) : "-";
      OutLine(markA + " " + markB + " " + ForStdout(renamed ? path + " -> " + pathB : path));
      break;
    }
  }
}

}  // namespace

RowTotals PrintRows(const CompareArgs& args, const ListFile& a, const ListFile& b, const Unverified& unverified) {
  const std::string& folderA = args.fromA.internal;
  const std::string& folderB = args.fromB.internal;
  RowTotals totals;
  ForEachComparedPair(a, folderA, b, folderB, [&](const ComparedPair& pair) {
    // Pairs met across letter case: on Linux they are two names, so a
    // difference, unless the user asks to ignore case.
    const bool renamed = !args.ignoreCase && NamesDiffer(pair, folderA.size(), folderB.size());
    auto failure = unverified.empty() ? unverified.end() : unverified.find({pair.upper, pair.lower});
    const bool checked = failure == unverified.end();
    bool same = Identical(pair);
    if (renamed) {
      ++totals.renamedPairs;
      if (same && checked) ++totals.identicalRenamed;  // an unverified pair is not counted already
      same = false;
    }
    totals.differs = totals.differs || !same;
    // A pair that looks identical but could not be verified is shown.
    if (!same || !checked || args.all) PrintPair(pair, renamed, args.form, checked ? nullptr : &failure->second);
  });
  return totals;
}

uint32_t SharedFields(const ListFile& a, const ListFile& b) {
  return ComparedFields(a) & ComparedFields(b);
}

void PrintSummary(const CompareArgs& args, const ListFile& a, const ListFile& b, const CompareCounts& counts) {
  if (args.form == OutputForm::kNullPaths) return;  // the counts would be records for xargs
  // Records outside the compared range carry no mark.
  const MarkCounts countsA = CountMarks(a, View::kAsRead, 0, a.NowN - 1);
  const MarkCounts countsB = CountMarks(b, View::kAsRead, 0, b.NowN - 1);
  if (args.form == OutputForm::kJson) {
    JsonObject summary;
    summary.Int("identical", counts.identical)
        .Raw("a", CountsJson(countsA))
        .Raw("b", CountsJson(countsB))
        .Raw("missing_fields", JsonStringArray(MissingFields(SharedFields(a, b))));
    if (counts.renamedPairs > 0) summary.Int("name_differs", counts.renamedPairs);
    if (args.verify) summary.Int("unverified", static_cast<int64_t>(counts.unverified));
    if (counts.moves) AddMovesSummary(summary, *counts.moves);
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
    return;
  }
  OutLine(Tr(clitext::kIdentical) + std::to_string(counts.identical));
  OutLine(CountsText("a", countsA));
  OutLine(CountsText("b", countsB));
  if (counts.renamedPairs > 0) OutLine(TrFormat(clitext::kCaseOnlyNames, {std::to_string(counts.renamedPairs)}));
  if (counts.moves) OutLine(MovesSummaryText(*counts.moves));
}
