// An action on one group of the duplicate view of a list made from a folder
// in this run: move the group's copies to the trash, or replace them by hard
// links to the file that stays. The window's search groups files by size
// and CRC only, so the group's bytes are compared again first, and the plan
// and the action are the command-line tool's (ContentVerify.h,
// DuplicatePlan.h, DuplicateActions.h): the file that stays follows the
// default keep rule, each file is checked again right before it is acted
// on, and whatever changed since is refused. Plan and Act touch lists and
// files only, never a widget: they run on the collection's worker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DuplicateActions.h"
#include "DuplicatePlan.h"
#include "FileData.h"
#include "Progress.h"
#include "ResultCodes.h"

class MyListFile;

// One file of the group, as the confirmation shows it.
struct GroupFile {
  enum class Role : uint8_t {
    kKeep,   // the file that stays
    kAct,    // the action's file
    kLeave,  // left as it is, for reason
  };
  std::string path;  // internal, beneath the list's base folder
  Role role = Role::kLeave;
  SkipReason reason = SkipReason::kNone;  // kLeave
  int error = 0;                          // kLeave with kFailed: errno
  bool selected = false;                  // the file the group was chosen by
};

// What became of a file the action was to act on.
struct GroupFileResult {
  size_t file = 0;  // index into GroupAction::Files
  bool done = false;
  SkipReason reason = SkipReason::kNone;
  int error = 0;
  std::string detail;  // the library's words for a failure
};

struct GroupActionOutcome {
  std::vector<GroupFileResult> results;  // in the order acted on
  int64_t done = 0;
  int32_t removed = 0;  // records taken out of the list (files moved to the trash)
};

class GroupAction {
 public:
  ~GroupAction();
  GroupAction(const GroupAction&) = delete;
  GroupAction& operator=(const GroupAction&) = delete;

  // The group of selected (a member of a group of list's duplicate view, a
  // list made from a folder in this run): its files' bytes compared again
  // and the action planned on the class of files alike with selected. kOk
  // with out set (which may act on no file), kStopped, or the search's code.
  static Rc Plan(const MyListFile& list, const FileData& selected, DuplicateAction action, const Progress& progress,
                 std::unique_ptr<GroupAction>& out);

  DuplicateAction Action() const { return action_; }
  // The list's base folder (internal), beneath which the paths lie.
  const std::string& BaseFolder() const { return baseFolder_; }
  // The file that stays first (when one does), then the rest.
  const std::vector<GroupFile>& Files() const { return files_; }
  size_t Acting() const;

  // Acts on the files planned for it, in the list the plan was made on.
  // Files moved to the trash leave the list (its folder index and node
  // table are made again: the pane builds its tree anew); a file replaced
  // by a hard link becomes a name of the kept file (its identity and time).
  // Then the list's duplicate search runs again, and the list counts as
  // changed once anything was done.
  GroupActionOutcome Act(MyListFile& list, const Progress& progress);

 private:
  GroupAction() = default;
  // The index into originals_ of a record of the copy.
  static size_t MemberOf(const FileData& copy) { return static_cast<size_t>(copy.serial) - 1; }
  // The files as the confirmation shows them, from the plan and what the
  // comparison met.
  void Describe(const FileData& selected, const DuplicateResult& result);

  DuplicateAction action_ = DuplicateAction::kTrash;
  std::string baseFolder_;
  std::vector<GroupFile> files_;
  // The group's records copied into a list of their own, which the
  // verification may reorder and mark; the plan's members point into it.
  std::unique_ptr<ListFile> copy_;
  // The list's record of each copy, by the copy's serial - 1.
  std::vector<const FileData*> originals_;
  // The plan of the class acted on (no group when none is), and the file
  // of each of its members.
  DuplicatePlan plan_;
  std::vector<size_t> fileOfMember_;
};
