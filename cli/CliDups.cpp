#include "CliDups.h"

#include <string>
#include <vector>

#include "CliExit.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "CliVerifyReport.h"
#include "CodePage.h"
#include "ContentVerify.h"
#include "JsonLine.h"

namespace {

// The members of every group, in the order of the searched view (View::kDuplicates).
std::vector<std::vector<const FileData*>> CollectGroups(const ListFile& list) {
  std::vector<std::vector<const FileData*>> groups;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* record = list.views[View::kDuplicates][i];
    if (record->doubledIndex <= 0) continue;
    if (groups.size() < static_cast<size_t>(record->doubledIndex)) groups.resize(record->doubledIndex);
    groups[record->doubledIndex - 1].push_back(record);
  }
  return groups;
}

// The folder a list file's paths are read beneath: --base, checked to be a
// folder and given with a list file. Returns -1, or the exit status.
int CheckBase(const CliOptions& o, const CliInput& input, std::string& base) {
  if (!o.hasBase) return -1;
  if (input.isFolder) {
    PrintError(input.arg + Tr(clitext::kBaseNeedsList));
    return cliexit::kError;
  }
  CliInput folder;
  std::string message;
  if (!ResolveInput(o.base, folder, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  if (!folder.isFolder) {
    PrintError(o.base + Tr(clitext::kNotAFolder));
    return cliexit::kError;
  }
  base = folder.nativePath;
  return -1;
}

// A member's path as the issues of the walk show it.
std::string ShownFolder(const ListFile& list, const std::string& base) {
  if (list.LFState == Origin::kFolder) return CodePage::InternalPathToUtf8(list.CurDir);
  return base.empty() || base.back() == '/' ? base : base + "/";
}

// The path a member is printed with. Below a folder operand (or --base, for
// a list file) it is that folder as given joined with the member's relative
// path, so that it opens from the current directory; without --base a list
// file's paths stay relative to the list's base folder, which the command
// line does not name.
std::string OpenPath(const CliInput& input, const std::string& base, const FileData& record) {
  std::string relative = RecordPath(record);
  std::string path = input.isFolder ? input.arg : base;
  if (path.empty()) return relative;
  if (path.back() != '/') path.push_back('/');
  return path + relative;
}

std::vector<std::string> PathsOf(const std::vector<const FileData*>& records) {
  std::vector<std::string> paths;
  for (const FileData* record : records) paths.push_back(RecordPath(*record));
  return paths;
}

void PrintMemberJson(const CliInput& input, const std::string& base, const FileData& record, size_t group, bool sized,
                     bool verified, const std::vector<const FileData*>& sameFileAs) {
  JsonObject row;
  row.Int("group", static_cast<int64_t>(group)).Name("path", RecordPath(record));
  if (input.isFolder || !base.empty())
    row.Name("open_path", OpenPath(input, base, record));
  else
    row.Null("open_path");
  row.Str("mark", MarkForOutput(record.state));
  if (sized)
    row.Int("size", record.size);
  else
    row.Null("size");
  row.Raw("verified", verified ? "true" : "false");
  if (!sameFileAs.empty()) row.Raw("same_file_as", JsonStringArray(PathsOf(sameFileAs)));
  OutLine(row.Text());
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
  if (int status = CheckBase(o, input, options.base); status >= 0) return status;
  options.hardLinks = o.hardLinks;
  DuplicateResult verification;
  Counted found = Counted::Of(0);
  {
    // A folder is read now, for the files that share a size.
    ProgressBar bar(!o.quiet && ProgressBar::StderrIsTerminal());
    found = FindVerifiedDuplicates(list, o.kind, options, bar.ReadCallback(&list, nullptr), verification);
  }
  if (found == Rc::kStopped) return StoppedExitStatus();
  // The search read files too: its failures are among the issues.
  bool unreadable = ReportScanIssues(input);
  for (const VerifyIssue& issue : verification.issues)
    ReportVerifyFailure(ShownFolder(list, options.base), *issue.record, issue.failure);
  unreadable = unreadable || !verification.issues.empty();
  if (!found.ok()) {
    PrintError(input.arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  auto groups = CollectGroups(list);
  bool sized = list.validFields & field::kSize;
  int64_t wasted = 0;
  int unverified = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    // Every file but one could go; other names of a file free nothing.
    int64_t files = g < verification.files.size() ? verification.files[g] : static_cast<int64_t>(groups[g].size());
    if (sized && !groups[g].empty()) wasted += groups[g][0]->size * (files - 1);
    bool verified = g < verification.verified.size() && verification.verified[g] != 0;
    unverified += verified ? 0 : 1;
    bool text = !o.json && !o.nullTerminated;
    if (text) OutLine(Tr(clitext::kGroup) + std::to_string(g + 1) + (verified ? "" : Tr(clitext::kUnverifiedGroup)));
    for (const FileData* record : groups[g]) {
      auto same = verification.sameFileAs.find(record);
      const std::vector<const FileData*> noNames;
      const std::vector<const FileData*>& names = same == verification.sameFileAs.end() ? noNames : same->second;
      if (o.nullTerminated) {
        OutNullTerminated(OpenPath(input, o.base, *record));
      } else if (o.json) {
        PrintMemberJson(input, o.base, *record, g + 1, sized, verified, names);
      } else {
        OutLine("  " + MarkForOutput(record->state) + " " + ForStdout(OpenPath(input, o.base, *record)));
        // Names that are members too have lines of their own.
        for (const FileData* name : names)
          if (name->doubledIndex != record->doubledIndex)
            OutLine(std::string("      ") + Tr(clitext::kSameFile) + ForStdout(OpenPath(input, o.base, *name)));
      }
    }
    // An empty record ends a group.
    if (o.nullTerminated) OutNullTerminated("");
  }
  if (o.nullTerminated) {
    // Paths only.
  } else if (o.json) {
    JsonObject summary;
    summary.Int("duplicated", found.count()).Int("groups", static_cast<int64_t>(groups.size()));
    if (sized)
      summary.Int("wasted_bytes", wasted);
    else
      summary.Null("wasted_bytes");
    summary.Int("unverified_groups", unverified);
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
  } else {
    OutLine(TrFormat(clitext::kDupsSummary,
                     {std::to_string(found.count()), std::to_string(groups.size()), sized ? HumanBytes(wasted) : "-"}));
  }
  std::string warning = FieldWarning(clitext::kDuplicateWarning, list.validFields);
  if (!warning.empty()) PrintNote(warning);
  if (unverified > 0) PrintNote(TrFormat(clitext::kUnverifiedWarning, {std::to_string(unverified)}));
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}
