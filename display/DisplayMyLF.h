// The one collection of loaded lists: 50 slots owning every MyListFile, the
// two panes, the open flows with their progress display, and the list
// commands that span slots or panes (open, make, compare, duplicates,
// rename, delete, move, properties). Requests of one pane alone (pages,
// sorting, the clipboard) the pane handles itself under the collection's
// lock; the controller calls Pane(id) for the pane's other commands.
//
// The collection holds no control of the main window and keeps its state
// to itself: what it has to say goes out as signals (the menu items'
// states, the progress of its work, the property dialogs' requests, the
// window stepping aside, and the end of each long operation), and the
// status viewer reads its lists through ListsView.
//
// Reading a list file, making a list from a folder, comparing and searching
// duplicates run on the worker thread: the call starts the work and returns
// nothing; the results are shown, and `done` is emitted once with the
// operation's result, on the screen thread when it ends (at once when the
// operation is refused). Meanwhile the lock is held, the file tables show
// what they showed when the work began, and nothing else touches the lists.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "BackgroundWork.h"
#include "CommandLock.h"
#include "GroupAction.h"
#include "ListFormats.h"
#include "ListsView.h"
#include "MyListFile.h"
#include "PaneId.h"
#include "PaneModes.h"
#include "ProgressView.h"

class StatusPanels;
struct PaneStatistics;
class TreeListView;

// How a long operation of the collection ended: its result, or the
// exception it ended with (then code says nothing).
struct OperationResult {
  Rc code = Rc::kOk;
  std::exception_ptr failure;
};

class DisplayMyLF : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSlots = 50;
  // Shown when an open request arrives while every slot is in use.
  static constexpr const char* kFullMessage = "これ以上リストを読み込めません（最大50個）。";

  // What the window's own menu items show: "上下でリストを比較" enabled, and
  // the checkable "相違のみ表示" enabled and checked.
  struct MenuStates {
    bool compare = false;
    bool differencesEnabled = false;
    bool differencesChecked = false;
  };

  // Gives both panes the collection's lock for the requests they handle
  // themselves. The status bar may be null.
  DisplayMyLF(TreeListView* paneUp, TreeListView* paneDown, StatusPanels* statusBar, QObject* parent = nullptr);
  // The work may be comparing lists of the slots, which go before it.
  ~DisplayMyLF() override;

  // --- settings of the window --------------------------------------------------------
  // The strong digest a list made from a folder gets in its CRC pass (and
  // saves in a digest file beside it).
  void SetDigestKind(DigestKind kind) { digestKind_ = kind; }
  DigestKind MadeDigestKind() const { return digestKind_; }
  // When on, comparisons take times up to 2 seconds apart as equal (copies
  // on FAT disks).
  void SetTimeWindow(bool on) { timeWindow_ = on; }

  // --- the command lock ----------------------------------------------------------------
  // The controller holds it around each command; the work holds it too.
  // True while a command or the work runs: delete, move, rename and opens
  // wait then.
  bool IsBusy() const { return lock_.Busy(); }
  // True while the lock is held and the close question has not taken it away.
  bool IsLocked() const { return lock_.Locked(); }
  // True while the worker holds the lists: nothing may read them.
  bool IsWorking() const { return work_.Running(); }
  void TakeLock() { lock_.Take(); }
  void GiveLock() { lock_.Give(); }
  // The close question's "take the lock away".
  void ReleaseLock() { lock_.Release(); }
  // The progress dialog's abort button: the running work stops at its next
  // progress report.
  void RequestStop() { work_.RequestStop(); }

  // --- the lists -----------------------------------------------------------------------
  ListsView Lists() const { return ListsView(mylf_, lfNowN_, kSlots); }
  bool IsAnyModified() const;
  // What the last MakeListFromFolder could not read or left out, kept also
  // when the list itself was not kept, so that the user can be told.
  const std::vector<ScanIssue>& LastScanIssues() const { return lastScanIssues_; }
  // The file too long for a record that ended the last MakeListFromFolder
  // with kNameTooLong (internal, relative to the folder); empty otherwise.
  const std::string& LastOverlongPath() const { return lastOverlongPath_; }
  TreeListView& Pane(PaneId pane) const { return pane == PaneId::kUp ? *paneUp_ : *paneDown_; }

  // --- the long operations ---------------------------------------------------------------
  // Each ends with `done`. While work runs, each is refused (kReported,
  // nothing shown).
  //
  // path and name internal. kOk or a result code: kNameUsed name used,
  // kReported all 50 slots in use (the message has been shown), engine codes.
  void OpenListFile(PaneId id, const std::string& path, const std::string& name, OpenKind kind);
  // folder internal, ending in '\'. kOk, kCrcUnreadable or kStopped (list kept
  // without some CRCs), kNameUsed, kReported (full), kMakeException
  // (exception) or an engine code.
  void MakeListFromFolder(PaneId id, const std::string& folder, const std::string& name);
  // kOk, or kReported after a message ("リストが選ばれていません", ...).
  void CompareLists();
  void FindDuplicates(PaneId id, DuplicateSearch search);
  // The first step of an action on duplicates (DisplayMyLFDuplicates.cpp):
  // the group of the pane's selected file (TreeListView::
  // DuplicateActionTarget) is compared byte by byte again and the action
  // planned on it. kOk with a plan to confirm (PlannedDuplicateAction);
  // kReported when no file of the group can be acted on (the message has
  // been shown, naming each file and why); kNoSelection when the pane
  // offers no action; kStopped or an engine code.
  void PlanDuplicateAction(PaneId id, DuplicateAction action);
  // The second step, once the plan is confirmed: acts on it, shows the list
  // and its tree as they are now and reports the files the action refused.
  // kOk (also when some were refused), kNoSelection without a plan.
  void ActOnPlannedDuplicates();

  // The plan the last PlanDuplicateAction left to confirm, until the action
  // or CancelDuplicateAction; else null.
  const GroupAction* PlannedDuplicateAction() const { return plannedAction_.get(); }
  // The plan is not confirmed: nothing is done.
  void CancelDuplicateAction();

  // --- commands ----------------------------------------------------------------------
  // Shows the list of the pane's selected node; a negative
  // ListsView::FindListByNode result is returned as it is, else 0.
  int ShowSelectedList(PaneId id);
  // What a property dialog shows of the pane's selected list.
  void Statistics(PaneId id, PaneStatistics& out) const;
  void ShowProperties(PaneId id) { emit propertiesShown(id); }
  void RefreshProperties() { emit propertiesRefreshed(); }
  void UpdateAvailability();
  void DisableCommands();
  // The name of the pane's current list: kOk, or kNoList.
  [[nodiscard]] Rc CurrentListName(PaneId id, std::string& name) const;
  // Renames the pane's current list to newName (internal): kOk, kNameUsed
  // (used or refused character), kNoList, kReported (busy).
  [[nodiscard]] Rc RenameList(PaneId id, const std::string& newName);
  // kOk, kNoSelection, kNoList, kTableMismatch, kReported (busy).
  [[nodiscard]] Rc DeleteList(PaneId id);
  // kOk, or kReported (busy).
  [[nodiscard]] Rc MoveList(PaneId id);
  // Display-all mode of the pane on or off (the button has flipped itself,
  // or the menu item flips it), then ShowSelectedList.
  int ToggleDisplayAll(PaneId id, DisplayAllToggle toggle);
  // Display-all mode of both panes shows only the files whose mark is not ○
  // (for lists with comparison results) while on.
  void ShowDifferencesOnly(bool on);

 signals:
  // The end of a long operation, once, on the screen thread.
  void done(const OperationResult& result);
  // The progress dialog's picture of the work (shown), and its end (hidden).
  void progressShown(const ProgressView& view);
  void progressHidden();
  // The property dialogs: show one for a pane, refresh the shown ones.
  void propertiesShown(PaneId pane);
  void propertiesRefreshed();
  // Whenever one of the window's menu states changes.
  void menuStatesChanged(const DisplayMyLF::MenuStates& states);
  // While a folder is read only the progress dialog stays on screen: the
  // window steps aside (true) and comes back (false).
  void windowAside(bool aside);
  // After the work's end and its `done`, when no work runs any more.
  void workEnded();

 private:
  // What the work of an operation shows when it ends: the result to report,
  // given the job's result; may replace failure.
  using Apply = std::function<Rc(Counted result, std::exception_ptr& failure)>;
  // Freezes the tables, runs job on the worker and, when it ends, thaws them,
  // runs apply and emits done.
  void RunWork(BackgroundWork::Job job, Apply apply);
  // Ends an operation that did not start.
  void EndNow(Rc result);
  bool IsNameUsed(const std::string& name) const;
  int FindListByNode(TreeNode node) const;
  Rc MapResult(Counted r);
  // True when all slots are used (shown to the user).
  bool SlotsFull();
  // Keeps a list that has been read or made in the next slot and shows it
  // in the pane; on an exception the list is dropped and the exception
  // goes on.
  void KeepList(TreeListView& pane, std::unique_ptr<MyListFile> list);
  void ShowStatus(const QString& text);
  // The progress dialog of a folder being made.
  void ShowFolderProgress(const WorkProgress& progress);
  void ShowScanProgress(int64_t files);
  void ShowCrcProgress(int64_t done, int64_t total);
  // Before a comparison: the list made from a folder that needs digests of
  // kind to be compared with a list that keeps them
  // (DisplayMyLFDigests.cpp), or null.
  MyListFile* DigestsNeeded(DigestKind& kind);
  // The progress dialog of those digests being read.
  void ShowDigestProgress(const WorkProgress& progress);
  void DestroySlot(int slot);
  void SetMenuStates(const MenuStates& states);

  // The one guard against a second command.
  CommandLock lock_;
  // The worker thread of the long operations.
  BackgroundWork work_{lock_};
  std::unique_ptr<MyListFile> mylf_[kSlots];
  int lfNowN_ = 0;  // slots in use, from 0 on
  TreeListView* paneUp_;
  TreeListView* paneDown_;
  StatusPanels* statusBar_;
  std::vector<ScanIssue> lastScanIssues_;
  std::string lastOverlongPath_;
  DigestKind digestKind_ = DigestKind::kNone;
  bool timeWindow_ = false;
  MenuStates menuStates_;
  bool differencesOnly_ = false;
  // The list being made from a folder (its scan has ended once the CRC
  // pass reports), or null.
  const MyListFile* making_ = nullptr;
  // The list whose digests are read before a comparison, or null.
  const MyListFile* digesting_ = nullptr;
  // True while lists are compared: their share goes to the status bar.
  bool comparing_ = false;
  // The action on duplicates planned and not yet confirmed, with its pane
  // and list.
  std::unique_ptr<GroupAction> plannedAction_;
  PaneId plannedPane_ = PaneId::kUp;
  MyListFile* plannedList_ = nullptr;
};
