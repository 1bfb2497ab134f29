// The one collection of loaded lists: 50 slots owning every MyListFile, the
// two panes, the open flows with their progress display, and every list
// command of the controller (most of them forwarded to the pane chosen by
// the pane mask: 1 = upper pane, 2 = lower pane, bit 1 tested first).
//
// The engine calls progress callbacks as plain functions without context;
// they reach the collection through DisplayMyLF::current, set by the
// constructor (the program has exactly one collection).
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MyListFile.h"

class QAction;
class QWidget;
class StatusPanels;
class TFormProperty;
class TFormReadFolder;
class TreeListView;

class DisplayMyLF {
 public:
  static constexpr int kSlots = 50;
  // Shown when an open request arrives while every slot is in use.
  static constexpr const char* kFullMessage = "これ以上リストを読み込めません（最大50個）。";

  std::unique_ptr<MyListFile> mylf[kSlots];
  int32_t buildIndex = -1;     // slot of the list being made from a folder
  int32_t abortFlag = 1;       // 0 only while a folder is read and not aborted
  int32_t buildFileCount = 0;  // files found by the scan (CRC progress text)
  int64_t bytesDone = 0;
  int64_t bytesTotal = 0;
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
  QAction* compareMenuItem;
  QAction* differencesItem = nullptr;  // checkable "相違のみ表示"; may be null
  // Checkable: when checked, comparisons take times up to 2 seconds apart
  // as equal (copies on FAT disks); may be null.
  QAction* timeWindowItem = nullptr;
  StatusPanels* statusBar;
  QWidget* mainWindow = nullptr;          // hidden while a folder is read
  TFormReadFolder* readFolder = nullptr;  // progress dialog
  TFormProperty* property1 = nullptr;
  TFormProperty* property2 = nullptr;
  // Set by the controller: true while a locked command runs. Delete, move
  // and rename are refused then, so a list is never taken away from under a
  // command that is still filling the table.
  std::function<bool()> busy;

  // The program-wide collection the progress callbacks use.
  static DisplayMyLF* current;

  DisplayMyLF(TreeListView* paneUp, TreeListView* paneDown, QAction* compareMenuItem, StatusPanels* statusBar);
  ~DisplayMyLF();
  DisplayMyLF(const DisplayMyLF&) = delete;
  DisplayMyLF& operator=(const DisplayMyLF&) = delete;

  // The main window and the dialogs, created after the collection. Connects
  // the progress dialog's abort button to abortFlag. Any may be null.
  void BindDialogs(QWidget* mainWindow, TFormReadFolder* readFolder, TFormProperty* property1,
                   TFormProperty* property2);

  // --- slot bookkeeping and status -------------------------------------------------
  // 1 when a loaded list has this name (case-insensitive, double-byte aware).
  int IsNameUsed(const std::string& name) const;
  // Slot of the list whose root node is node; -1 none, -2 more than one.
  int FindListByNode(TreeNode node) const;
  int IsAnyModified() const;
  void ShowStatus(const QString& text);
  void ShowInfo(const QString& text);
  // True while delete, move and rename must wait (see busy).
  bool IsBusy() const;

  // --- open flows ------------------------------------------------------------------
  // path and name internal; kind 0 ".lft", 1 ".lf", 2 other, 4 ".lft" with
  // comparison results. kOk or a result code: kNameUsed name used, kReported all 50 slots
  // in use (the message has been shown), engine codes.
  Rc OpenListFile(int panes, const std::string& path, const std::string& name, int kind);
  // folder internal, ending in '\'. kOk, kCrcUnreadable or kStopped (list kept without some
  // CRCs), kNameUsed, kReported (full), kMakeException (exception) or an engine code.
  Rc MakeListFromFolder(int panes, const std::string& folder, const std::string& name);

  // --- commands ----------------------------------------------------------------------
  // kOk, or kReported after a message ("リストが選ばれていません", ...).
  Rc CompareLists();
  Rc FindDuplicates(int panes, int kind);
  // Shows the list of the pane's selected node; a negative FindListByNode
  // result is returned as it is.
  int ShowSelectedList(int panes);
  void ShowProperties(int panes);
  void RefreshProperties();
  void UpdateAvailability();
  void DisableCommands();
  // mode 1: *nameOut := the current list's name; mode 2: rename to newName
  // (internal). kOk, kNameUsed (used or refused character), kNoList, kBadArgument, kReported (busy).
  Rc RenameList(int panes, std::string* nameOut, const std::string& newName, int mode);
  // kOk, kNoSelection, kNoList, kTableMismatch, kReported (busy).
  Rc DeleteList(int panes);
  // kOk, or kReported (busy).
  Rc MoveList(int panes);

  // --- forwarded to the pane -----------------------------------------------------------
  int SaveList(int panes);
  int SaveListWithComparison(int panes);
  int SortByColumn(int panes, int column);
  int MovePage(int panes, int direction);
  int ToggleDisplayAll(int panes, int toggleButton);
  // Display-all mode of both panes shows only the files whose mark is not ○
  // (for lists with comparison results) while on.
  int ShowDifferencesOnly(bool on);
  int ListPopup(int panes, Qt::MouseButton button, int x, int y);
  int TreePopup(int panes, Qt::MouseButton button, int x, int y);
  Rc JumpToDuplicate(int panes);
  int ShowSelectedPath(int panes);
  int CopyRelativePath(int panes);
  int CopyAbsolutePath(int panes);

  // --- progress callbacks ------------------------------------------------------------
  static int OnReadProgress();
  static int OnScanProgress();
  static int OnCrcProgress();
  static int OnCompareProgress();
  static int OnDuplicateProgress();

  // The collection as text for the status viewer, UTF-8.
  std::string StatusText() const;

  // The pane of a mask (bit 1 first), or null.
  TreeListView* Pane(int panes) const;

 private:
  Rc MapResult(Counted r);
  // True when no new list may take the next slot: all slots used (shown to
  // the user) or the next slot still being filled by another open.
  bool RefuseNewSlot();
  void DestroySlot(int slot);
  void RefreshOne(TFormProperty* dialog);
  void FillProperties(TFormProperty* dialog, TreeListView* pane);
  int workDepth_ = 0;  // > 0 while a collection operation lets events through
  bool differencesOnly_ = false;
  friend class WorkScope;
};
