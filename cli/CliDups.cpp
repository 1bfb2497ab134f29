#include "CliDups.h"

#include <string>
#include <vector>

#include "CliExit.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "CliText.h"
#include "JsonLine.h"

namespace {

// The members of every group, in the order of the searched view (view 1).
std::vector<std::vector<const FileData*>> CollectGroups(const ListFile& list) {
  std::vector<std::vector<const FileData*>> groups;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* record = list.views[1][i];
    if (record->doubledIndex <= 0) continue;
    if (groups.size() < static_cast<size_t>(record->doubledIndex)) groups.resize(record->doubledIndex);
    groups[record->doubledIndex - 1].push_back(record);
  }
  return groups;
}

}  // namespace

int RunDups(const CliOptions& o) {
  std::vector<CliInput> inputs;
  int status = ResolveAndLoad(o.operands, inputs, o.quiet);
  if (status >= 0) return status;
  CliInput& input = inputs[0];
  ReportUnreadable(input);
  ListFile& list = *input.list;
  int found = FindDuplicates(list, o.kind, ProgressBar::StopOnlyCallback());
  if (found == rc::kStopped) return StoppedExitStatus();
  if (found < 0) {
    PrintError(input.arg + clitext::kUnknownReadError);
    return cliexit::kError;
  }
  auto groups = CollectGroups(list);
  for (size_t g = 0; g < groups.size(); ++g) {
    if (!o.json) OutLine(clitext::kGroup + std::to_string(g + 1));
    for (const FileData* record : groups[g]) {
      std::string mark = MarkForOutput(record->state);
      if (o.json) {
        OutLine(JsonObject()
                    .Int("group", static_cast<int64_t>(g + 1))
                    .Str("path", RecordPath(*record))
                    .Str("mark", mark)
                    .Text());
      } else {
        OutLine("  " + mark + " " + ForStdout(RecordPath(*record)));
      }
    }
  }
  if (o.json) {
    JsonObject summary;
    summary.Int("duplicated", found).Int("groups", static_cast<int64_t>(groups.size()));
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
  } else {
    OutLine(clitext::kDuplicated + std::to_string(found) + "　" + clitext::kGroups + std::to_string(groups.size()));
  }
  std::string warning = FieldWarning(clitext::kDuplicateWarning, list.validFields);
  if (!warning.empty()) PrintNote(warning);
  return input.result == rc::kCrcUnreadable ? cliexit::kUnreadable : cliexit::kOk;
}
