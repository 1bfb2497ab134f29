#include "GroupAction.h"

#include <cerrno>
#include <unordered_map>
#include <unordered_set>

#include "CodePage.h"
#include "ContentVerify.h"
#include "MyListFile.h"
#include "SearchRoots.h"

namespace {

std::string PathOf(const FileData& f) {
  return std::string(f.Folder()) + std::string(f.Name()) + std::string(f.Ext());
}

// Why a file whose bytes could not be compared is left as it is.
SkipReason ReasonOfFailure(const VerifyFailure& failure) {
  const bool gone = failure.error == ENOENT || failure.error == ENOTDIR;
  return failure.kind == VerifyFailureKind::kUnreadable && !gone ? SkipReason::kFailed : SkipReason::kChanged;
}

}  // namespace

GroupAction::~GroupAction() = default;

Rc GroupAction::Plan(const MyListFile& list, const FileData& selected, DuplicateAction action, const Progress& progress,
                     std::unique_ptr<GroupAction>& out) {
  std::unique_ptr<GroupAction> planned(new GroupAction);
  planned->action_ = action;
  planned->baseFolder_ = list.CurDir;
  std::vector<const FileData*> members;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.RecordAt(i, View::kDuplicates);
    if (f->doubledIndex == selected.doubledIndex) members.push_back(f);
  }
  // The search below reorders and marks the records it reads: a copy of
  // the group takes that, the list shown stays as it is.
  planned->copy_ = std::make_unique<ListFile>(0);
  ListFile& copy = *planned->copy_;
  copy.LFState = Origin::kFolder;
  copy.CurDir = list.CurDir;
  copy.validFields = list.validFields;
  for (const FileData* f : members) {
    if (!AppendRecordCopy(copy, list, *f)) return Rc::kNameTooLong;
    planned->originals_.push_back(f);
  }
  copy.CopyViewZeroToOne();
  DuplicateOptions options;
  options.includeEmpty = true;  // the window's groups hold empty files too
  DuplicateResult result;
  const Counted found = FindVerifiedDuplicates(copy, 2, options, progress, result);
  if (!found.ok()) return found.code();
  SearchRoots roots;
  roots.folders.push_back(CodePage::InternalPathToNative(list.CurDir));
  DuplicatePlan plan = MakeDuplicatePlan(copy, roots, result, DefaultKeepRules());
  planned->plan_.rootFolders = plan.rootFolders;
  for (PlanGroup& group : plan.groups) {
    for (const PlanMember& member : group.members) {
      if (planned->originals_[planned->MemberOf(*member.record)] != &selected) continue;
      planned->plan_.groups.push_back(std::move(group));
      break;
    }
    if (!planned->plan_.groups.empty()) break;
  }
  planned->Describe(selected, result);
  out = std::move(planned);
  return Rc::kOk;
}

void GroupAction::Describe(const FileData& selected, const DuplicateResult& result) {
  std::vector<bool> described(originals_.size(), false);
  auto add = [&](size_t m, GroupFile::Role role, SkipReason reason, int error) {
    files_.push_back(GroupFile{PathOf(*originals_[m]), role, reason, error, originals_[m] == &selected});
    described[m] = true;
    return files_.size() - 1;
  };
  if (!plan_.groups.empty()) {
    const PlanGroup& group = plan_.groups[0];
    const SkipReason why = ReasonOfVerdict(group.verdict);
    for (size_t i = 0; i < group.members.size(); ++i) {
      const PlanMember& member = group.members[i];
      const SkipReason own = why != SkipReason::kNone ? why : ReasonOfMember(member);
      const GroupFile::Role role = why != SkipReason::kNone   ? GroupFile::Role::kLeave
                                   : i == 0                   ? GroupFile::Role::kKeep
                                   : own == SkipReason::kNone ? GroupFile::Role::kAct
                                                              : GroupFile::Role::kLeave;
      fileOfMember_.push_back(add(MemberOf(*member.record), role, own, 0));
    }
  }
  // The rest are not alike with the files acted on, are names of a file
  // met before, or could not be read now.
  std::unordered_map<const FileData*, const VerifyFailure*> failures;
  for (const VerifyIssue& issue : result.issues) failures[issue.record] = &issue.failure;
  std::unordered_set<const FileData*> otherNames;
  for (const auto& [record, names] : result.sameFileAs) otherNames.insert(names.begin(), names.end());
  for (int i = 0; i < copy_->NowN; ++i) {
    const FileData* record = copy_->RecordAt(i, View::kAsRead);
    const size_t m = MemberOf(*record);
    if (described[m]) continue;
    if (auto it = failures.find(record); it != failures.end())
      add(m, GroupFile::Role::kLeave, ReasonOfFailure(*it->second), it->second->error);
    else
      add(m, GroupFile::Role::kLeave, otherNames.count(record) ? SkipReason::kSameFile : SkipReason::kDiffers, 0);
  }
}

size_t GroupAction::Acting() const {
  size_t n = 0;
  for (const GroupFile& file : files_) n += file.role == GroupFile::Role::kAct ? 1 : 0;
  return n;
}

GroupActionOutcome GroupAction::Act(MyListFile& list, const Progress& progress) {
  GroupActionOutcome outcome;
  if (plan_.groups.empty()) return outcome;
  const PlanGroup& group = plan_.groups[0];
  std::vector<size_t> doneMembers;
  ActionCalls calls;
  // Asked before each file and during each byte comparison: the collection
  // going away stops the action, the file at hand left as it was.
  calls.stop = [&progress] { return Report(progress, ProgressPhase::kVerify, 0, 0) != 0; };
  calls.done = [&](const MemberResult& r) {
    const size_t file = fileOfMember_[r.member];
    if (files_[file].role != GroupFile::Role::kAct) return;  // the confirmation said so already
    outcome.results.push_back(GroupFileResult{file, r.done, r.reason, r.error, r.detail});
    if (r.done) doneMembers.push_back(r.member);
  };
  (void)ActOnDuplicates(plan_, action_, false, calls);  // the files acted on are in doneMembers
  outcome.done = static_cast<int64_t>(doneMembers.size());
  if (doneMembers.empty()) return outcome;

  // The list's own records of the copies, writable through the list.
  std::unordered_map<const FileData*, FileData*> records;
  for (int i = 0; i < list.NowN; ++i) records[list.RecordAt(i, View::kAsRead)] = list.RecordAt(i, View::kAsRead);
  auto originalOf = [&](const PlanMember& member) { return records.at(originals_[MemberOf(*member.record)]); };
  const int kind = list.Compared == CompareState::kDuplicatesNameSizeCrc ? 1 : 2;
  if (action_ == DuplicateAction::kTrash) {
    std::unordered_set<const FileData*> gone;
    for (size_t m : doneMembers) gone.insert(originalOf(group.members[m]));
    outcome.removed = list.TakeOut([&gone](const FileData& f) { return gone.count(&f) != 0; });
  } else {
    // Each link is now a name of the kept file, with its time.
    const FileData* kept = originalOf(group.members[0]);
    const FileIdentity keptIdentity = group.members[0].identity;
    for (size_t m : doneMembers) {
      FileData* linked = originalOf(group.members[m]);
      linked->mtime = kept->mtime;
      list.identities.at(static_cast<size_t>(linked->serial) - 1) = keptIdentity;
    }
    list.modified = 1;
  }
  // Marks and groups as the window's search gives them now.
  (void)FindDuplicates(list, kind, progress);
  return outcome;
}
