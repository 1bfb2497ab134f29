// One pane of the main window: a tree of the lists loaded into it (one root
// node per list, below it the list's folders) and a paged file table of the
// folder selected in the tree (or of all files in display-all mode), with
// the pane's labels, page buttons, statistics, saving, clipboard copies and
// the jump between duplicates. The pane builds its controls and keeps them
// to itself: what they ask for leaves the pane as requests (PaneRequest.h),
// and the window only places the pane's half and menu items. It owns none of
// its lists; the collection (DisplayMyLF) and the controller call its
// operations.
//
// Texts: lists hold internal texts. The file table is a model over the
// current list (FileTableModel), the tree a model over the lists' folder
// indexes (FolderTreeModel): a click finds its records by folder id and
// paths are built from bytes, never from what is shown.
#pragma once

#include <QPointer>
#include <QString>
#include <Qt>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileTableModel.h"
#include "FolderTreeModel.h"
#include "PaneControls.h"
#include "PaneId.h"
#include "PaneModes.h"
#include "PaneRequest.h"
#include "Progress.h"
#include "TimeTolerance.h"

class FileData;
class BackgroundWork;
class CommandLock;
class MyListFile;
class QMenu;

// Values of TreeListView::lvFldON.
namespace paneMode {
inline constexpr int kFolder = 0;      // the files directly in the selected folder (View::kFolders)
inline constexpr int kDisplayAll = 1;  // all files of the list (View::kAsRead), with the folder column
}  // namespace paneMode

// Results of GetStatistics: what the property dialogs show.
struct PaneStatistics {
  QString listName;    // Label1
  QString folder;      // Label2
  QString texts[10];   // Label_0 .. Label_9
  int flags[10] = {};  // 0: the label is shown disabled
};

// The main-menu items of a pane, for the window's menus.
enum class PaneMenu {
  kFile,     // open, save, save with comparison, move tree
  kDisplay,  // display all
  kCompare,  // duplicate searches of both kinds
};

class TreeListView : private PaneControls {
 public:
  static constexpr int kMaxRow = 500;
  static constexpr int kColumnCount = 8;

  // --- state ---------------------------------------------------------------------
  std::string workingDirSD;  // internal folder (ends in '\') where the save dialog opens
  int32_t columnWidth[kColumnCount] = {90, 100, 45, 90, 116, 45, 25, 45};
  int32_t lvFldON = 0;  // 1 in display-all mode
  int32_t lvMaxRow = kMaxRow;
  int32_t lfStart = -1;
  int32_t lfNowStart = -1;
  int32_t lfNowEnd = -2;
  int32_t lfEnd = -2;
  MyListFile* currentLF = nullptr;

  // Builds the pane's controls, sets up the table (no root decoration,
  // uniform rows, whole-row single selection, read-only, no sorting of its
  // own) on its model and the tree (read-only, indent 19, 16 x 16 icons, no
  // header); the columns of folder mode. The status bar is the window's,
  // shared by both panes; it may be null.
  TreeListView(PaneId id, StatusPanels* statusBar);
  ~TreeListView();
  TreeListView(const TreeListView&) = delete;
  TreeListView& operator=(const TreeListView&) = delete;

  // --- the pane in the window ------------------------------------------------------
  PaneId Id() const { return id_; }
  // The pane's half, for the window's layout (the window's child once placed).
  QWidget* Panel() const { return panel; }
  // Adds the pane's items of that menu to menu, in their order.
  void AddMenuItems(PaneMenu which, QMenu* menu) const;
  // Where the pane's requests that need more than the pane go; none go
  // anywhere before.
  void SetRequestHandler(PaneRequests handler) { requests_ = std::move(handler); }
  // The collection's lock and worker: the pane handles its own requests
  // (pages, sorting, the selected row's path) under that lock, and not while
  // the worker holds the lists.
  void ShareLock(CommandLock* lock, const BackgroundWork* work);
  // Runs a request the pane handles itself (kRefused while the lock or the
  // worker forbids it, or after a reported exception), or hands it on
  // (kDone).
  CommandResult Handle(const PaneRequest& request);
  // The window's two property dialogs: the tree menu's プロパティ is off
  // while both are shown. Either may be null.
  void SetPropertyDialogs(TFormProperty* first, TFormProperty* second);
  // Test mode shows the File menu's "save with comparison" item.
  void SetTestMode(bool on);
  // The width of the left part (buttons and tree) beside the table; the
  // table takes the rest of total (by default the width the two share now).
  int TreePartWidth() const;
  void SetTreePartWidth(int width, int total = -1);

  // --- folder tree -------------------------------------------------------------
  // Adds the list's root node (after the roots already there), base-folder
  // node and folder nodes, then selects the root node. kOk, or kEmptyList when the
  // list has no records.
  Rc BuildTree(MyListFile* list);
  // The level of the selected node (0 without one); out := the internal
  // relative folder of the node (A\B\ at level 3, empty at levels 0 and 1).
  int GetSelectedFolder(std::string& out) const;
  // Makes list current (or none) and shows its range: all records in
  // display-all mode, else the files directly in the selected folder.
  void ShowList(MyListFile* list);
  // Folder and root images from the list's comparison or duplicate search.
  void ShowTreeMarks(MyListFile* list);
  // Removes the list's nodes; the caller destroys the list. kOk, kTableMismatch when list
  // is not the current list, kNoList without a current list.
  Rc DeleteList(MyListFile* list);
  // Removes the current list's nodes and returns it (not destroyed), or null.
  MyListFile* DetachList();
  // Removes the list's nodes (if it has any) and forgets them.
  void RemoveTree(MyListFile* list);
  // Builds, shows and marks a list that comes from the other pane.
  void AttachList(MyListFile* list);
  // Shows a list whose records changed after an action on duplicates: its
  // tree is built anew in place of the old root's (same row), the folder
  // that was selected (level and internal path as GetSelectedFolder gave
  // them) is selected again, or its nearest parent still there; then the
  // files and the marks.
  void ShowRebuiltList(MyListFile* list, TreeNode oldRoot, int level, const std::string& folder);
  // name := LFName of the current list: kOk, or kNoList without one.
  [[nodiscard]] Rc CurrentListName(std::string& name) const;
  // LFName of the current list and its root node's text := name (cut to
  // what a list keeps): kOk, or kNoList without a current list.
  [[nodiscard]] Rc RenameCurrentList(const std::string& name);
  void EnableCommands(bool comparePossible, bool mayOpen);
  void DisableCommands();
  // Right button over a node: pops up the tree menu at (x, y) of the tree's
  // viewport.
  void TreePopup(Qt::MouseButton button, int x, int y);
  void ShowStatus(const QString& text);
  void ShowInfo(const QString& text);

  // --- file table --------------------------------------------------------------
  // Sets the columns of folder mode or display-all mode (with the folder
  // column) and empties the table; widths come from columnWidth, the time
  // column is widened when the table's font needs more for a whole time.
  void SetColumns(int withFolder);
  // Shows records start .. end of the view in use (of the differences, while
  // only they are shown) as the table's rows; a negative start empties it.
  void FillRows(MyListFile* list, int start, int end);
  void ShowRowCount();
  void UpdatePageButtons();
  void MovePage(PageDirection direction);
  // Sorts the range by the column's key; the same click again reverses it.
  void SortByColumn(int column);
  void SortRows(SortKey key);
  // Display-all mode as btnAll tells (the menu item flips it first).
  void SetDisplayAll(DisplayAllToggle toggle);
  // Shows record i of View::kFolders (folder mode only): selects its folder, turns to
  // its page, selects its row and scrolls it to the top.
  void RevealRecord(MyListFile* list, int i);
  // The view whose positions the table shows: 0 in display-all mode, else 2.
  View ViewInUse() const;
  // Limits display-all mode to the files whose mark is not ○ while on and
  // the current list has comparison results; shows the list again.
  void SetDifferencesOnly(bool on);
  // True while the table shows only the differences (the range then counts
  // rows of that selection, not positions of the view).
  bool DifferencesShown() const;
  // The model the table shows.
  const FileTableModel* Model() const { return model_; }
  // While frozen the table reads nothing from the lists (see FileTableModel).
  void FreezeTable(bool frozen) { model_->Freeze(frozen); }
  // The position (view in use) shown at a table row, or -1.
  int PositionOfRow(int row) const;

  // --- statistics, comparison, saving, clipboard --------------------------------
  // A comparison of the current lists of two panes, each from its selected
  // folder (internal relative path, empty for the whole list).
  struct Comparison {
    MyListFile* mine = nullptr;
    MyListFile* theirs = nullptr;
    std::string path;
    std::string otherPath;
  };
  // Takes this pane's and other's current lists and selected folders (and
  // notes the tree levels in the lists): kOk, kNoList or kEmptyList.
  Rc PrepareComparison(TreeListView& other, Comparison& out);
  // Compares in both directions; touches the lists only, never a widget, so
  // it may run on a worker thread. Match count or an engine code.
  static Counted RunComparison(const Comparison& comparison, const Progress& progress,
                               const TimeTolerance& tolerance = {});
  // Shows the compared lists with their marks in this pane and other.
  void ShowComparison(TreeListView& other, const Comparison& comparison);
  // Whether the current list can be searched for duplicates of kind: kOk,
  // kNoList, kEmptyList or kBadArgument. The search itself is the engine's
  // FindDuplicates.
  [[nodiscard]] Rc PrepareDuplicates(DuplicateSearch search) const;
  // Shows a list searched for duplicates with its marks.
  void ShowDuplicates(MyListFile* list);
  void ShowLabels();
  void GetStatistics(const MyListFile* list, PaneStatistics& out) const;
  void Save();
  void SaveWithComparison();
  // Internal path relative to the base folder of the selected row: kOk or kNoSelection.
  Rc GetSelectedPath(std::string& out) const;
  // CurDir + relative path: kOk, kNoSelection or kNoList.
  Rc GetSelectedAbsolutePath(std::string& out) const;
  // Position (view in use) of the selected row's record, or the value
  // (RcValue) of kNoList, or of kTableMismatch when the table does not show
  // the current list.
  int GetSelectedRecord() const;
  void ShowSelectedPath();
  // Scrolls the table sideways so that the mark column (比) shows in
  // display-all mode, where it lies right of the wide columns.
  void RevealMarkColumn();
  void CopyRelativePath();
  void CopyAbsolutePath();
  // kOk or kNotJumpable (display-all mode, no list or no selected row).
  Rc JumpToDuplicate();
  // The selected record when the pane offers the actions on duplicates:
  // the table shows the duplicate view of a list made from a folder in this
  // run and the selected file is a member of a group; else null.
  const FileData* DuplicateActionTarget() const;
  // Enables the actions' menu items as DuplicateActionTarget says.
  void UpdateDuplicateActions();
  // Right button over a row: pops up the table menu at (x, y) of the table's
  // viewport.
  void ListPopup(Qt::MouseButton button, int x, int y);

  // --- helpers -------------------------------------------------------------------
  // The tree's model, and the selected node (0 without one).
  const FolderTreeModel* TreeModel() const { return treeModel_; }
  TreeNode SelectedNode() const;
  // Selects node in the tree and scrolls it into view.
  void SelectNode(TreeNode node);
  // The pane as text for the status viewer, UTF-8.
  std::string StatusText() const;

 private:
  void SaveAs(bool withComparison);
  void RaiseToRoot(TreeNode node, int image, int minLevel);
  int RangeOfFolder(MyListFile* list, int& start, int& end);
  bool RowIsSelected(int& row) const;
  void SelectRow(int row);
  // The record of the selected row, or null.
  const FileData* SelectedRecord() const;
  // Selects the row showing record on the page; none when it is not there.
  void SelectRecord(const FileData* record);
  // The stretch of the view in use that a sort reorders.
  void SortRange(int& start, int& end) const;
  void ShowSortIndicator();
  // Keeps the status bar's path on the table's current row: moved says the
  // row itself moved (else only what the rows show changed, and the path is
  // renewed only while the status bar still shows this pane's path).
  void FollowCurrentRow(bool moved);
  // Turns what happens to the controls into requests (TreeListViewRequests.cpp).
  void ConnectRequests();
  void Request(const PaneRequest& request);
  // The pane's own requests under the lock (locked: refused while it is
  // held) or beside it (refused only while the worker holds the lists).
  CommandResult RunLocked(const std::function<void()>& body);
  CommandResult RunBesideLock(const std::function<void()>& body);
  // The actions' menu items follow the selected row, unless the lock or
  // the worker holds the lists.
  void FollowSelection();
  bool FilterEvent(QObject* watched, QEvent* event);

  PaneId id_;
  PaneRequests requests_;
  CommandLock* lock_ = nullptr;
  const BackgroundWork* work_ = nullptr;
  QPointer<FileTableModel> model_;       // a child of listView
  QPointer<FolderTreeModel> treeModel_;  // a child of treeView
  // The receiver of the controls' signals and events: the connections end
  // with the pane.
  std::unique_ptr<QObject> signals_;
  QString shownPath_;  // the path this pane last put in the status bar
  bool differencesOnly_ = false;
  std::vector<int32_t> shownPositions_;  // View::kAsRead positions shown while only differences are
  // The sort the header's indicator tells of, valid while the list's sort
  // state of that view still names it.
  struct SortMark {
    const MyListFile* list = nullptr;
    std::optional<View> view;  // none: no sort marked
    int start = -1;
    int end = -2;
    SortKey stateKey = SortKey::kNone;  // the key GetSortState gives after the sort
    int columnKind = -1;
    bool descending = false;
  } sortMark_;
};
