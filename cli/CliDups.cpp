#include "CliDups.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CliDupsAct.h"
#include "CliExit.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "CliVerifyReport.h"
#include "CodePage.h"
#include "ContentVerify.h"
#include "JsonFormat.h"
#include "DuplicatePlan.h"
#include "JsonLine.h"
#include "SearchRoots.h"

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
std::string JoinPath(std::string folder, const std::string& relative) {
  if (folder.empty()) return relative;
  if (folder.back() != '/') folder.push_back('/');
  return folder + relative;
}

std::vector<std::string> PathsOf(const std::vector<const FileData*>& records) {
  std::vector<std::string> paths;
  for (const FileData* record : records) paths.push_back(RecordPath(*record));
  return paths;
}

void PrintMemberJson(const std::string& openPath, const FileData& record, size_t group, bool sized, bool verified,
                     const std::vector<const FileData*>& sameFileAs) {
  JsonObject row;
  row.Int("group", static_cast<int64_t>(group)).Name("path", RecordPath(record));
  if (!openPath.empty())
    row.Name("open_path", openPath);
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
  for (const CliInput& other : inputs) {
    if (inputs.size() > 1 && !other.isFolder) {
      PrintError(other.arg + ": " + Tr(clitext::kSeveralNeedFolders));
      return cliexit::kError;
    }
  }
  DuplicateOptions options;
  options.maxSize = o.maxSize;
  options.verify = !o.noVerify;
  // A list file's empty files are grouped as they always were.
  options.includeEmpty = o.includeEmpty || !input.isFolder;
  options.minSize = o.minSize;
  options.hardLinks = o.hardLinks;
  // Several folders are searched as one list, each record under its root;
  // the files that need a CRC are read beneath their own root first.
  SearchRoots roots;
  std::unique_ptr<ListFile> merged;
  if (inputs.size() > 1) {
    std::vector<ListFile*> lists;
    std::vector<std::string> folders;
    for (CliInput& in : inputs) lists.push_back(in.list.get()), folders.push_back(in.nativePath);
    if (ReadDuplicateCandidates(lists, o.kind, options, ProgressBar::StopOnlyCallback()) == Rc::kStopped)
      return StoppedExitStatus();
    merged = std::make_unique<ListFile>(0);
    if (MergeRoots({lists.begin(), lists.end()}, folders, *merged, roots) != Rc::kOk) {
      PrintError(input.arg + Tr(clitext::kNameTooLongSomewhere));
      return cliexit::kError;
    }
    options.roots = &roots;
  } else if (input.isFolder) {
    roots.folders.push_back(input.nativePath);
  }
  ListFile& list = merged ? *merged : *input.list;
  if (int status = CheckBase(o, input, options.base); status >= 0) return status;
  if (!input.isFolder && !options.base.empty()) roots.folders.push_back(options.base);
  // The path a record is shown with: beneath its root as the command line named it.
  auto openPath = [&](const FileData& record) {
    if (!input.isFolder) return options.base.empty() ? std::string() : JoinPath(o.base, RecordPath(record));
    return JoinPath(inputs[std::min(roots.RootOf(record), inputs.size() - 1)].arg, RecordPath(record));
  };
  auto shownPath = [&](const FileData& record) {
    std::string path = openPath(record);
    return path.empty() ? RecordPath(record) : path;
  };
  DuplicateResult verification;
  Counted found = Counted::Of(0);
  {
    // A folder is read now, for the files that share a size.
    ProgressBar bar(!o.quiet && ProgressBar::StderrIsTerminal());
    found = FindVerifiedDuplicates(list, o.kind, options, bar.ReadCallback(), verification);
  }
  if (found == Rc::kStopped) return StoppedExitStatus();
  // The search read files too: its failures are among the issues.
  bool unreadable = false;
  for (const CliInput& in : inputs) unreadable = ReportScanIssues(in) || unreadable;
  for (const VerifyIssue& issue : verification.issues) {
    std::string folder = merged ? roots.folders[roots.RootOf(*issue.record)] : ShownFolder(list, options.base);
    ReportVerifyFailure(folder, *issue.record, issue.failure);
  }
  unreadable = unreadable || !verification.issues.empty();
  if (!found.ok()) {
    PrintError(input.arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  if (!o.plan.empty() || !o.action.empty()) {
    // The rules were checked as the command line was read.
    std::vector<KeepStep> rules;
    for (const std::string& text : o.keep) ParseKeepRules(text, rules);
    if (o.keep.empty()) rules = DefaultKeepRules();
    DuplicatePlan plan = MakeDuplicatePlan(list, roots, verification, rules);
    ShownPath shown = [&](const PlanMember& m) { return shownPath(*m.record); };
    int acted = !o.plan.empty() ? PrintDuplicatePlan(plan, o, shown) : RunDuplicateAction(plan, o, shown);
    return acted != cliexit::kOk ? acted : unreadable ? cliexit::kUnreadable : cliexit::kOk;
  }
  auto groups = CollectGroups(list);
  if (o.json) OutLine(JsonHeader("dups"));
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
        OutNullTerminated(shownPath(*record));
      } else if (o.json) {
        PrintMemberJson(openPath(*record), *record, g + 1, sized, verified, names);
      } else {
        OutLine("  " + MarkForOutput(record->state) + " " + ForStdout(shownPath(*record)));
        // Names that are members too have lines of their own.
        for (const FileData* name : names)
          if (name->doubledIndex != record->doubledIndex)
            OutLine(std::string("      ") + Tr(clitext::kSameFile) + ForStdout(shownPath(*name)));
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
  if (unverified > 0)
    PrintNote(TrPluralFormat(clitext::kUnverifiedWarning, static_cast<unsigned long>(unverified),
                             {std::to_string(unverified)}));
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}
