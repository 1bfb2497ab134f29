// The collection's actions on duplicates: the group of the selected file is
// compared again and planned on the worker, the controller has the plan
// confirmed, and the action runs on the worker too; the pane then shows the
// list and its tree as they are on disk now.
#include "DisplayMyLF.h"
#include "GroupActionText.h"
#include "QtText.h"
#include "TreeListView.h"
#include "UiSeam.h"

using QtText::U8;

void DisplayMyLF::PlanDuplicateAction(PaneId id, DuplicateAction action) {
  if (work_.Running()) return EndNow(Rc::kReported);
  plannedAction_.reset();
  TreeListView* pane = &Pane(id);
  MyListFile* list = pane->currentLF;
  const FileData* selected = pane->DuplicateActionTarget();
  if (!list || !selected) return EndNow(Rc::kNoSelection);
  ShowStatus(U8("重複ファイルを照合中…"));
  auto planned = std::make_shared<std::unique_ptr<GroupAction>>();
  auto job = [list, selected, action, planned](const Progress& progress) -> Counted {
    return GroupAction::Plan(*list, *selected, action, progress, *planned);
  };
  auto apply = [this, id, list, action, planned](Counted result, std::exception_ptr& failure) {
    if (failure) return Rc::kReported;
    if (!result.ok() || !*planned) {
      ShowStatus(groupaction::ActionStatus(action, groupaction::ActionStage::kCancelled));
      return result.ok() ? Rc::kReported : result.code();
    }
    if ((*planned)->Acting() == 0) {
      ShowStatus(groupaction::ActionStatus(action, groupaction::ActionStage::kCancelled));
      UiSeam::ShowMessage(groupaction::NothingToActOn(**planned));
      return Rc::kReported;
    }
    plannedAction_ = std::move(*planned);
    plannedPane_ = id;
    plannedList_ = list;
    ShowStatus(QString());
    return Rc::kOk;
  };
  RunWork(job, apply);
}

void DisplayMyLF::CancelDuplicateAction() {
  if (plannedAction_)
    ShowStatus(groupaction::ActionStatus(plannedAction_->Action(), groupaction::ActionStage::kCancelled));
  plannedAction_.reset();
}

void DisplayMyLF::ActOnPlannedDuplicates() {
  if (work_.Running()) return EndNow(Rc::kReported);
  std::shared_ptr<GroupAction> action(std::move(plannedAction_));
  TreeListView* pane = &Pane(plannedPane_);
  MyListFile* list = plannedList_;
  // The plan is for the list the pane showed when it was made.
  if (!action || pane->currentLF != list) return EndNow(Rc::kNoSelection);
  const TreeNode oldRoot = list->GetTreeNode(0);
  std::string folder;
  const int level = pane->GetSelectedFolder(folder);
  ShowStatus(groupaction::ActionStatus(action->Action(), groupaction::ActionStage::kRunning));
  auto outcome = std::make_shared<GroupActionOutcome>();
  auto job = [action, list, outcome](const Progress& progress) -> Counted {
    *outcome = action->Act(*list, progress);
    return Counted::Of(static_cast<int>(outcome->done));
  };
  auto apply = [this, pane, list, action, outcome, oldRoot, folder, level](Counted, std::exception_ptr& failure) {
    // The list may have lost records, even when the action ended in an
    // exception after a file was acted on: it is shown as it is.
    if (outcome->removed > 0) {
      pane->ShowRebuiltList(list, oldRoot, level, folder);
    } else {
      pane->ShowList(list);
      pane->ShowTreeMarks(list);
    }
    if (failure) return Rc::kReported;
    ShowStatus(groupaction::ActionStatus(action->Action(), groupaction::ActionStage::kDone, outcome->done));
    const QString report = groupaction::ActionReport(*action, *outcome);
    if (!report.isEmpty()) UiSeam::ShowMessage(report);
    return Rc::kOk;
  };
  RunWork(job, apply);
}
