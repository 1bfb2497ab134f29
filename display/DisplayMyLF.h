// The one collection of loaded lists: 50 slots owning every MyListFile, the
// two panes, the open flows with their progress display, and the list
// commands that span slots or panes (open, make, compare, duplicates,
// rename, delete, move, properties). Commands of one pane alone (save,
// sort, pages, clipboard, pop-ups) are the pane's own: the controller calls
// Pane(id) for them. The collection holds no control of the main window:
// what its menu items show goes out through menuStatesChanged, the progress
// of its work through progressShown, the property dialogs' requests
// through propertiesShown and propertiesRefreshed, and it asks the window
// to step aside through windowAside.
//
// Reading a list file, making a list from a folder, comparing and searching
// duplicates run on the worker thread of `work`: the call starts the work
// and returns; the results are shown, and the caller's `done` runs, on the
// screen thread when it ends. Meanwhile the lock is held, the file tables
// show what they showed when the work began, and nothing else touches the
// lists.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackgroundWork.h"
#include "CommandLock.h"
#include "MyListFile.h"
#include "PaneId.h"
#include "ProgressView.h"

class StatusPanels;
struct PaneStatistics;
class TreeListView;

class DisplayMyLF {
 public:
  static constexpr int kSlots = 50;
  // Shown when an open request arrives while every slot is in use.
  static constexpr const char* kFullMessage = "これ以上リストを読み込めません（最大50個）。";

  // What a started operation returns while its work still runs: its result
  // goes to its done callback.
  // (A value outside the codes: no code is positive.)
  static constexpr Rc kWorking = static_cast<Rc>(1);
  // The end of an operation: its result (as the operation's return value
  // would give it), or the exception it ended with.
  using Done = std::function<void(Rc result, std::exception_ptr failure)>;

  // The one guard against a second command (the controller takes it too).
  CommandLock lock;
  // The worker thread of the long operations.
  BackgroundWork work{lock};

  std::unique_ptr<MyListFile> mylf[kSlots];
  // What the last MakeListFromFolder could not read or left out, kept also
  // when the list itself was not kept, so that the user can be told.
  std::vector<ScanIssue> lastScanIssues;
  // The strong digest a list made from a folder gets in its CRC pass (and
  // saves in a digest file beside it); the window's remembered setting.
  DigestKind digestKind = DigestKind::kNone;
  int32_t lfNowN = 0;
  int32_t lfDatN = kSlots;
  TreeListView* paneUp;
  TreeListView* paneDown;
  // When set, comparisons take times up to 2 seconds apart as equal (copies
  // on FAT disks).
  bool timeWindow = false;
  StatusPanels* statusBar;
  // While a folder is read only the progress dialog stays on screen: the
  // window steps aside (true) and comes back (false). The main window sets
  // it; may be empty.
  std::function<void(bool aside)> windowAside;
  // The progress dialog's picture of the work (shown), and its end (hidden);
  // the main window sets them and asks work to stop when the dialog's abort
  // button is pressed. Either may be empty.
  std::function<void(const ProgressView&)> progressShown;
  std::function<void()> progressHidden;
  // The property dialogs: show one for a pane, refresh the shown ones
  // (PropertyDialogs); the main window sets them. Either may be empty.
  std::function<void(PaneId)> propertiesShown;
  std::function<void()> propertiesRefreshed;
  // What the window's own menu items show: "上下でリストを比較" enabled, and
  // the checkable "相違のみ表示" enabled and checked.
  struct MenuStates {
    bool compare = false;
    bool differencesEnabled = false;
    bool differencesChecked = false;
  };
  // Called whenever one of them changes (may be empty).
  std::function<void(const MenuStates&)> menuStatesChanged;

  DisplayMyLF(TreeListView* paneUp, TreeListView* paneDown, StatusPanels* statusBar);
  ~DisplayMyLF();
  DisplayMyLF(const DisplayMyLF&) = delete;
  DisplayMyLF& operator=(const DisplayMyLF&) = delete;

  // --- slot bookkeeping and status -------------------------------------------------
  // 1 when a loaded list has this name (case-insensitive, double-byte aware).
  int IsNameUsed(const std::string& name) const;
  // Slot of the list whose root node is node; -1 none, -2 more than one.
  int FindListByNode(TreeNode node) const;
  int IsAnyModified() const;
  void ShowStatus(const QString& text);
  void ShowInfo(const QString& text);
  // True while a command or the work runs: delete, move, rename and opens
  // wait then.
  bool IsBusy() const;

  // --- open flows and the long commands ----------------------------------------------
  // While work runs, each is refused (kReported, nothing shown). Each returns its
  // result when it is known at once (a refusal, or a test hook waits for the
  // work), else kWorking; done (when given) always gets
  // the result, once, on the screen thread. Without done, an exception the
  // work ended with is thrown by the call.
  //
  // path and name internal; kind 0 ".lft", 1 ".lf", 2 other, 4 ".lft" with
  // comparison results. kOk or a result code: kNameUsed name used, kReported all 50 slots
  // in use (the message has been shown), engine codes.
  Rc OpenListFile(PaneId id, const std::string& path, const std::string& name, int kind, Done done = {});
  // folder internal, ending in '\'. kOk, kCrcUnreadable or kStopped (list kept
  // without some CRCs), kNameUsed, kReported (full), kMakeException
  // (exception) or an engine code.
  Rc MakeListFromFolder(PaneId id, const std::string& folder, const std::string& name, Done done = {});
  // kOk, or kReported after a message ("リストが選ばれていません", ...).
  Rc CompareLists(Done done = {});
  Rc FindDuplicates(PaneId id, int kind, Done done = {});

  // --- commands ----------------------------------------------------------------------
  // Shows the list of the pane's selected node; a negative FindListByNode
  // result is returned as it is.
  int ShowSelectedList(PaneId id);
  // What a property dialog shows of the pane's selected list.
  void Statistics(PaneId id, PaneStatistics& out) const;
  void ShowProperties(PaneId id);
  void RefreshProperties();
  void UpdateAvailability();
  void DisableCommands();
  // mode 1: *nameOut := the current list's name; mode 2: rename to newName
  // (internal). kOk, kNameUsed (used or refused character), kNoList, kBadArgument, kReported (busy).
  Rc RenameList(PaneId id, std::string* nameOut, const std::string& newName, int mode);
  // kOk, kNoSelection, kNoList, kTableMismatch, kReported (busy).
  Rc DeleteList(PaneId id);
  // kOk, or kReported (busy).
  Rc MoveList(PaneId id);

  // SetDisplayAll of the pane, then ShowSelectedList.
  int ToggleDisplayAll(PaneId id, int toggleButton);
  // Display-all mode of both panes shows only the files whose mark is not ○
  // (for lists with comparison results) while on.
  int ShowDifferencesOnly(bool on);

  // The collection as text for the status viewer, UTF-8.
  std::string StatusText() const;

  TreeListView& Pane(PaneId pane) const { return pane == PaneId::kUp ? *paneUp : *paneDown; }

 private:
  // What the work of an operation shows when it ends: the result code to
  // report, given the job's result; may replace failure.
  using Apply = std::function<Rc(int32_t result, std::exception_ptr& failure)>;
  // Freezes the tables, runs job on the worker and, when it ends, thaws them
  // and runs apply and done. Returns the result or kWorking.
  Rc RunWork(BackgroundWork::Job job, Apply apply, const Done& done);
  // Ends an operation that did not start: done gets result; returns it.
  static Rc EndNow(Rc result, const Done& done);
  Rc MapResult(Counted r);
  // True when all slots are used (shown to the user).
  bool SlotsFull();
  // The progress dialog of a folder being made.
  void ShowFolderProgress(const WorkProgress& progress);
  void ShowScanProgress(int64_t files);
  void ShowCrcProgress(int64_t done, int64_t total);
  void ShowProgress(const ProgressView& view);
  void HideProgress();
  // Before a comparison: the list made from a folder that needs digests of
  // kind to be compared with a list that keeps them
  // (DisplayMyLFDigests.cpp), or null.
  MyListFile* DigestsNeeded(DigestKind& kind);
  // The progress dialog of those digests being read.
  void ShowDigestProgress(const WorkProgress& progress);
  void DestroySlot(int slot);
  void SetMenuStates(const MenuStates& states);
  MenuStates menuStates_;
  bool differencesOnly_ = false;
  // The list being made from a folder (its scan has ended once the CRC
  // pass reports), or null.
  const MyListFile* making_ = nullptr;
  // The list whose digests are read before a comparison, or null.
  const MyListFile* digesting_ = nullptr;
  // True while lists are compared: their share goes to the status bar.
  bool comparing_ = false;
};
