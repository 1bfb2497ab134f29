#include "CliCompare.h"

#include <array>
#include <string>

#include "CliExit.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "CliText.h"
#include "CodePage.h"
#include "JsonLine.h"

namespace {

// The marks a comparison gives, in the order the statistics show them.
constexpr std::array<int, 7> kCompareMarks = {mark::kSame,   mark::kNewer,   mark::kOlder,  mark::kCrcDiff,
                                              mark::kLarger, mark::kSmaller, mark::kMissing};

struct SideCounts {
  int64_t byState[10] = {};
};

// Prints the marked records of one side and counts them. Records outside
// the compared range carry no mark and are skipped. Returns true when any
// record is not identical.
bool PrintSide(const ListFile& list, const char* side, const CliOptions& o, SideCounts& counts) {
  bool differs = false;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* record = list.views[2][i];
    int state = record->state;
    if (state <= 0 || state > 9) continue;
    ++counts.byState[state];
    if (state == mark::kSame && !o.all) continue;
    differs = differs || state != mark::kSame;
    std::string path = RecordPath(*record);
    if (o.json) {
      OutLine(JsonObject().Str("side", side).Str("path", path).Str("mark", MarkForOutput(state)).Text());
    } else {
      OutLine(MarkForOutput(state) + " " + side + " " + ForStdout(path));
    }
  }
  return differs;
}

std::string CountsJson(const SideCounts& counts) {
  JsonObject object;
  for (int state : kCompareMarks) object.Int(MarkText(state), counts.byState[state]);
  return object.Text();
}

std::string CountsText(const char* side, const SideCounts& counts) {
  std::string line = std::string(side) + ":";
  for (int state : kCompareMarks)
    line += std::string(" ") + MarkText(state) + " " + std::to_string(counts.byState[state]);
  return line;
}

// Checks that the folder a partial comparison starts from exists in the list.
bool FolderInList(const CliInput& input, const std::string& folder, const std::string& given) {
  int first = -1, last = -2;
  input.list->GetSubTreeRange(folder, first, last);
  if (first >= 0) return true;
  PrintError(given + Tr(clitext::kFolderNotInList) + input.arg);
  return false;
}

}  // namespace

int RunCompare(const CliOptions& o) {
  std::vector<CliInput> inputs;
  int status = ResolveAndLoad(o.operands, inputs, o.quiet);
  if (status >= 0) return status;
  CliInput& a = inputs[0];
  CliInput& b = inputs[1];
  ReportUnreadable(a);
  ReportUnreadable(b);
  if (a.list->BuildTreeIndex() != rc::kOk || b.list->BuildTreeIndex() != rc::kOk) {
    PrintError(a.arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  std::string folderA = o.hasFromA ? InternalRelativeFolder(o.fromA) : "";
  std::string folderB = o.hasFromB ? InternalRelativeFolder(o.fromB) : "";
  if (!FolderInList(a, folderA, o.fromA) || !FolderInList(b, folderB, o.fromB)) return cliexit::kError;

  int identical = CompareBothWays(*a.list, folderA, *b.list, folderB, ProgressBar::StopOnlyCallback());
  if (identical == rc::kStopped) return StoppedExitStatus();

  SideCounts countsA, countsB;
  bool differs = PrintSide(*a.list, "a", o, countsA);
  differs = PrintSide(*b.list, "b", o, countsB) || differs;
  uint32_t shared = a.list->validFields & b.list->validFields;
  if (o.json) {
    JsonObject summary;
    summary.Int("identical", identical)
        .Raw("a", CountsJson(countsA))
        .Raw("b", CountsJson(countsB))
        .Raw("missing_fields", JsonStringArray(MissingFields(shared)));
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
  } else {
    OutLine(Tr(clitext::kIdentical) + std::to_string(identical));
    OutLine(CountsText("a", countsA));
    OutLine(CountsText("b", countsB));
  }
  std::string warning = FieldWarning(clitext::kCompareWarning, shared);
  if (!warning.empty()) PrintNote(warning);
  // Both lists are loaded here; files left without a CRC make the comparison
  // incomplete, which is trouble as diff reports it.
  if (a.result != rc::kOk || b.result != rc::kOk) return cliexit::kError;
  return differs ? cliexit::kDifferent : cliexit::kOk;
}
