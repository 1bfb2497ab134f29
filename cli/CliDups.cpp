#include "CliDups.h"

#include <memory>
#include <string>
#include <vector>

#include "CliDupsAct.h"
#include "CliDupsGroups.h"
#include "CliExit.h"
#include "CliInput.h"
#include "CliInputReport.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "CliVerifyReport.h"
#include "CodePage.h"
#include "DuplicateGroups.h"
#include "DuplicatePlan.h"
#include "SearchRoots.h"

namespace {

// The list the search runs on, where its records lie, and how it is searched.
struct SearchSpace {
  std::vector<CliInput> inputs;
  std::unique_ptr<ListFile> merged;  // several folders searched as one list
  SearchRoots roots;
  DuplicateOptions options;

  ListFile& List() { return merged ? *merged : *inputs[0].list; }
};

// Loads the roots; a folder is scanned only, the search reads the files
// that share a size. Several roots must all be folders.
EarlyExit LoadRoots(const DupsArgs& args, std::vector<CliInput>& inputs) {
  LoadOptions load;
  load.scan = args.scan;
  load.crcPass = false;
  load.quiet = args.quiet;
  if (EarlyExit end = ResolveAndLoad(args.roots, load, inputs)) return end;
  for (const CliInput& input : inputs) {
    if (inputs.size() > 1 && !input.isFolder) {
      PrintError(input.arg + ": " + Tr(clitext::kSeveralNeedFolders));
      return cliexit::kError;
    }
  }
  return EarlyExit::kGoOn;
}

// Several folders are searched as one list, each record under its root;
// the files that need a CRC are read beneath their own root first.
EarlyExit MergeRootFolders(const DupsArgs& args, SearchSpace& space) {
  std::vector<ListFile*> lists;
  std::vector<std::string> folders;
  for (CliInput& input : space.inputs) lists.push_back(input.list.get()), folders.push_back(input.nativePath);
  if (ReadDuplicateCandidates(lists, SearchKindOf(args.by), space.options, ProgressBar::StopOnlyCallback()) ==
      Rc::kStopped)
    return StoppedExitStatus();
  space.merged = std::make_unique<ListFile>(0);
  if (MergeRoots({lists.begin(), lists.end()}, folders, *space.merged, space.roots) != Rc::kOk) {
    PrintError(space.inputs[0].arg + Tr(clitext::kNameTooLongSomewhere));
    return cliexit::kError;
  }
  space.options.roots = &space.roots;
  return EarlyExit::kGoOn;
}

// The folder a list file's paths are read beneath: --base, checked to be a
// folder and given with a list file.
EarlyExit FindBase(const DupsArgs& args, const CliInput& input, std::string& base) {
  if (!args.base) return EarlyExit::kGoOn;
  if (input.isFolder) {
    PrintError(input.arg + Tr(clitext::kBaseNeedsList));
    return cliexit::kError;
  }
  CliInput folder;
  std::string message;
  if (!ResolveInput(*args.base, folder, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  if (!folder.isFolder) {
    PrintError(*args.base + Tr(clitext::kNotAFolder));
    return cliexit::kError;
  }
  base = folder.nativePath;
  return EarlyExit::kGoOn;
}

// The list to search and the folders its files are read beneath.
EarlyExit PrepareSearch(const DupsArgs& args, SearchSpace& space) {
  const CliInput& first = space.inputs[0];
  space.options = args.search;
  // A list file's empty files are grouped as they always were.
  space.options.includeEmpty = args.search.includeEmpty || !first.isFolder;
  if (space.inputs.size() > 1) {
    if (EarlyExit end = MergeRootFolders(args, space)) return end;
  } else if (first.isFolder) {
    space.roots.folders.push_back(first.nativePath);
  }
  if (EarlyExit end = FindBase(args, first, space.options.base)) return end;
  if (!first.isFolder && !space.options.base.empty()) space.roots.folders.push_back(space.options.base);
  return EarlyExit::kGoOn;
}

// A member's folder as the issues of the search show it.
std::string IssueFolder(SearchSpace& space, const FileData& record) {
  if (space.merged) return space.roots.folders[space.roots.RootOf(record)];
  const ListFile& list = space.List();
  if (list.LFState == Origin::kFolder) return CodePage::InternalPathToUtf8(list.CurDir);
  const std::string& base = space.options.base;
  return base.empty() || base.back() == '/' ? base : base + "/";
}

// The search read files too: its failures are among the issues. True when
// some file could not be read.
bool ReportReading(SearchSpace& space, const DuplicateResult& result) {
  bool unreadable = false;
  for (const CliInput& input : space.inputs) unreadable = ReportScanIssues(input) || unreadable;
  for (const VerifyIssue& issue : result.issues)
    ReportVerifyFailure(IssueFolder(space, *issue.record), *issue.record, issue.failure);
  return unreadable || !result.issues.empty();
}

// The plan of --plan or the action, over the groups the search verified.
int PlanOrAct(const DupsArgs& args, SearchSpace& space, const DuplicateResult& result, const MemberPaths& paths) {
  const DuplicatePlan plan = MakeDuplicatePlan(space.List(), space.roots, result, args.keep);
  if (args.plan != PlanForm::kNone) {
    PrintDuplicatePlan(plan, args, paths);
    return cliexit::kOk;
  }
  return RunDuplicateAction(plan, args, paths);
}

}  // namespace

int RunDups(const DupsArgs& args) {
  SearchSpace space;
  if (EarlyExit end = LoadRoots(args, space.inputs)) return *end;
  if (EarlyExit end = PrepareSearch(args, space)) return *end;
  ListFile& list = space.List();
  DuplicateResult result;
  Counted found = Counted::Of(0);
  {
    // A folder is read now, for the files that share a size.
    ProgressBar bar(!args.quiet && ProgressBar::StderrIsTerminal());
    found = FindVerifiedDuplicates(list, SearchKindOf(args.by), space.options, bar.ReadCallback(), result);
  }
  if (found == Rc::kStopped) return StoppedExitStatus();
  const bool unreadable = ReportReading(space, result);
  if (!found.ok()) {
    PrintError(space.inputs[0].arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  const MemberPaths paths(space.inputs, space.roots, args.base);
  if (args.plan != PlanForm::kNone || args.action) {
    const int acted = PlanOrAct(args, space, result, paths);
    return acted != cliexit::kOk ? acted : unreadable ? cliexit::kUnreadable : cliexit::kOk;
  }
  const std::vector<DuplicateGroup> groups = VerifiedGroups(list, result);
  PrintGroups(args, groups, result, paths, (list.validFields & field::kSize) != 0);
  PrintGroupCounts(args, found.count(), groups, list.validFields);
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}
