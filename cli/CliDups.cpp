#include "CliDups.h"

#include <string>
#include <vector>

#include "CliExit.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "ContentVerify.h"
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
  // A folder is scanned only: the search reads the files that share a size.
  int status = ResolveAndLoad(o.operands, inputs, o.quiet, false, ScanOptionsOf(o), false);
  if (status >= 0) return status;
  CliInput& input = inputs[0];
  ListFile& list = *input.list;
  DuplicateOptions options;
  options.verify = !o.noVerify;
  // A list file's empty files are grouped as they always were.
  options.includeEmpty = o.includeEmpty || !input.isFolder;
  options.minSize = o.minSize;
  DuplicateResult verification;
  int found = 0;
  {
    // A folder is read now, for the files that share a size.
    ProgressBar bar(!o.quiet && ProgressBar::StderrIsTerminal());
    found = FindVerifiedDuplicates(list, o.kind, options, bar.ReadCallback(&list, nullptr), verification);
  }
  if (found == rc::kStopped) return StoppedExitStatus();
  // The search read files too: its failures are among the issues.
  bool unreadable = ReportScanIssues(input);
  if (found < 0) {
    PrintError(input.arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  auto groups = CollectGroups(list);
  bool sized = list.validFields & field::kSize;
  int64_t wasted = 0;
  int unverified = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    // Every member but one could go.
    if (sized && !groups[g].empty()) wasted += groups[g][0]->size * static_cast<int64_t>(groups[g].size() - 1);
    bool verified = g < verification.verified.size() && verification.verified[g] != 0;
    unverified += verified ? 0 : 1;
    if (!o.json) OutLine(Tr(clitext::kGroup) + std::to_string(g + 1) + (verified ? "" : Tr(clitext::kUnverifiedGroup)));
    for (const FileData* record : groups[g]) {
      std::string mark = MarkForOutput(record->state);
      if (o.json) {
        JsonObject row;
        row.Int("group", static_cast<int64_t>(g + 1)).Str("path", RecordPath(*record)).Str("mark", mark);
        if (sized)
          row.Int("size", record->size);
        else
          row.Null("size");
        row.Raw("verified", verified ? "true" : "false");
        OutLine(row.Text());
      } else {
        OutLine("  " + mark + " " + ForStdout(RecordPath(*record)));
      }
    }
  }
  if (o.json) {
    JsonObject summary;
    summary.Int("duplicated", found).Int("groups", static_cast<int64_t>(groups.size()));
    if (sized)
      summary.Int("wasted_bytes", wasted);
    else
      summary.Null("wasted_bytes");
    summary.Int("unverified_groups", unverified);
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
  } else {
    OutLine(TrFormat(clitext::kDupsSummary,
                     {std::to_string(found), std::to_string(groups.size()), sized ? HumanBytes(wasted) : "-"}));
  }
  std::string warning = FieldWarning(clitext::kDuplicateWarning, list.validFields);
  if (!warning.empty()) PrintNote(warning);
  if (unverified > 0) PrintNote(TrFormat(clitext::kUnverifiedWarning, {std::to_string(unverified)}));
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}
