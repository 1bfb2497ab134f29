// One pane of the main window: a tree of the lists loaded into it (one root
// node per list, below it the list's folders) and a paged file table of the
// folder selected in the tree (or of all files in display-all mode), with
// the pane's labels, page buttons, statistics, saving, clipboard copies and
// the jump between duplicates. The pane owns none of its controls and none
// of its lists; the collection (DisplayMyLF) calls every operation.
//
// Texts: lists hold internal texts; every node and cell keeps its internal
// text in the item data (role kInternalText, QByteArray) next to the text
// shown, so comparisons with list data never re-convert what is shown.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <string>

#include "Progress.h"

class MyListFile;
class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class StatusPanels;
class TFormProperty;

namespace paneRole {
// Item data: the internal text of a tree node (its folder name component or
// list name) or of a file-table cell (folder, name, extension columns).
inline constexpr int kInternalText = Qt::UserRole;
// Item data of a tree node: its normal image index (the selected image is
// one higher).
inline constexpr int kImage = Qt::UserRole + 1;
}  // namespace paneRole

// Results of GetStatistics: what the property dialogs show.
struct PaneStatistics {
  QString listName;    // Label1
  QString folder;      // Label2
  QString texts[10];   // Label_0 .. Label_9
  int flags[10] = {};  // 0: the label is shown disabled
};

class TreeListView {
 public:
  static constexpr int kMaxRow = 500;
  static constexpr int kColumnCount = 8;

  // --- controls (not owned) ------------------------------------------------------
  QTreeWidget* listView;  // report-style file table
  QTreeWidget* treeView;
  QTreeWidgetItem* treeAnchor;
  QToolButton* btnLast;
  QToolButton* btnNext;
  QToolButton* btnPrev;
  QToolButton* btnFirst;
  QToolButton* btnOpen;
  QToolButton* btnSave;
  QToolButton* btnAll;  // checkable
  QToolButton* btnCompare;
  QToolButton* btnDup3;
  QToolButton* btnDup2;
  QLabel* lblFileNum;
  QLabel* lblCmp;
  QLabel* lblListName;
  QLabel* lblReadFrom;
  QMenu* popupList = nullptr;
  QMenu* popupTree = nullptr;
  QAction* miCopyRel = nullptr;
  QAction* miCopyAbs = nullptr;
  QAction* miJumpTo = nullptr;
  QAction* miTreeSave = nullptr;
  QAction* miProperty = nullptr;
  QAction* miOpen = nullptr;
  QAction* miSave = nullptr;
  QAction* miSaveEx = nullptr;
  QAction* miDisplayAll = nullptr;  // checkable
  QAction* miFind3 = nullptr;
  QAction* miFind2 = nullptr;
  QAction* miMoveTree = nullptr;
  StatusPanels* statusBar = nullptr;
  TFormProperty* property1 = nullptr;
  TFormProperty* property2 = nullptr;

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

  // Sets up the table (no root decoration, uniform rows, whole-row single
  // selection, read-only, no sorting of its own) and the tree (read-only,
  // indent 19, 16 x 16 icons, no header); the columns of folder mode.
  TreeListView(QTreeWidget* treeView, QTreeWidget* listView, QToolButton* btnLast, QToolButton* btnNext,
               QToolButton* btnPrev, QToolButton* btnFirst, QToolButton* btnOpen, QToolButton* btnSave,
               QToolButton* btnAll, QToolButton* btnCompare, QToolButton* btnDup3, QToolButton* btnDup2,
               QLabel* lblFileNum, QLabel* lblCmp, QLabel* lblListName, QLabel* lblReadFrom);
  TreeListView(const TreeListView&) = delete;
  TreeListView& operator=(const TreeListView&) = delete;

  // The menus, the shared status bar and the two property dialogs (the tree's
  // popup offers "プロパティ" only while one of them is free). Any may be null.
  void Bind(QMenu* popupList, QMenu* popupTree, QAction* miCopyRel, QAction* miCopyAbs, QAction* miJumpTo,
            QAction* miTreeSave, QAction* miProperty, QAction* miOpen, QAction* miSave, QAction* miSaveEx,
            QAction* miDisplayAll, QAction* miFind3, QAction* miFind2, QAction* miMoveTree, StatusPanels* statusBar,
            TFormProperty* property1 = nullptr, TFormProperty* property2 = nullptr);

  // --- folder tree -------------------------------------------------------------
  // Adds the list's root node, base-folder node and folder nodes, then selects
  // the root node. 0, or -984 when the list has no records.
  int BuildTree(MyListFile* list);
  // Adds one node per component of path (internal, each component ending in
  // '\') below parent; returns the last node added, or parent.
  QTreeWidgetItem* AddFolderPath(QTreeWidgetItem* parent, std::string_view path);
  // The level of the selected node (0 without one); out := the internal
  // relative folder of the node (A\B\ at level 3, empty at levels 0 and 1).
  int GetSelectedFolder(std::string& out) const;
  // Makes list current (or none) and shows its range: all records in
  // display-all mode, else the files directly in the selected folder.
  void ShowList(MyListFile* list);
  // Folder and root images from the list's comparison or duplicate search.
  void ShowTreeMarks(MyListFile* list);
  // Removes the list's nodes; the caller destroys the list. 0, -987 when list
  // is not the current list, -986 without a current list.
  int DeleteList(MyListFile* list);
  // Removes the current list's nodes and returns it (not destroyed), or null.
  MyListFile* DetachList();
  // Builds, shows and marks a list that comes from the other pane.
  void AttachList(MyListFile* list);
  // mode 1: text := LFName of the current list; mode 2: LFName and the root
  // node's text := text. 0, -986 without a current list, -994 other modes.
  int ListName(std::string& text, int mode);
  void EnableCommands(bool comparePossible, bool mayOpen);
  void DisableCommands();
  // Right button over a node: pops up the tree menu at (x, y) of the tree's
  // viewport.
  void TreePopup(Qt::MouseButton button, int x, int y);
  void ShowStatus(const QString& text);
  void ShowInfo(const QString& text);

  // --- file table --------------------------------------------------------------
  void SetColumns(int withFolder);
  // Writes records start .. end of the view in use into the rows (rewriting
  // rows in place, deleting or appending only the difference); a negative
  // start empties the table. Lets Qt process events before every row.
  void FillRows(MyListFile* list, int start, int end);
  void ShowRowCount();
  void UpdatePageButtons();
  // 0 next, 1 previous, 2 first, 3 last page.
  void MovePage(int direction);
  // Sorts the range by the column's key; the same click again reverses it.
  void SortByColumn(int column);
  void SortRows(int key);
  // toggleButton: flip btnAll first (call from the menu item).
  void SetDisplayAll(int toggleButton);
  // Shows record i of view 2 (folder mode only): selects its folder, turns to
  // its page, selects its row and scrolls it to the top.
  void RevealRecord(MyListFile* list, int i);
  // The view whose positions the table shows: 0 in display-all mode, else 2.
  int ViewInUse() const { return lvFldON ? 0 : 2; }

  // --- statistics, comparison, saving, clipboard --------------------------------
  // Compares the current lists of both panes from their selected folders, in
  // both directions. Match count, -986, -984 or an engine code.
  int CompareWith(TreeListView& other, uint32_t fieldMask, const Progress& progress);
  // Duplicate count, -986, -984, -994 or an engine code.
  int FindDuplicates(int kind, const Progress& progress);
  void ShowLabels();
  void GetStatistics(MyListFile* list, PaneStatistics& out) const;
  void Save();
  void SaveWithComparison();
  // Internal path relative to the base folder of the selected row: 0 or -985.
  int GetSelectedPath(std::string& out) const;
  // CurDir + relative path: 0, -985 or -986.
  int GetSelectedAbsolutePath(std::string& out) const;
  // Position (view in use) of the selected row's record: index, -986 or -987.
  int GetSelectedRecord() const;
  void ShowSelectedPath();
  void CopyRelativePath();
  void CopyAbsolutePath();
  // 0 or -993 (display-all mode, no list or no selected row).
  int JumpToDuplicate();
  // Right button over a row: pops up the table menu at (x, y) of the table's
  // viewport.
  void ListPopup(Qt::MouseButton button, int x, int y);

  // --- helpers -------------------------------------------------------------------
  // The level of a node (0 for a root node).
  static int NodeLevel(const QTreeWidgetItem* node);
  // The normal image index of a node.
  static int NodeImage(const QTreeWidgetItem* node);
  // The pane as text for the status viewer, UTF-8.
  std::string StatusText() const;

 private:
  void SaveAs(bool withComparison);
  void SetNodeImage(QTreeWidgetItem* node, int normalIndex);
  void RaiseToRoot(QTreeWidgetItem* node, int image, int minLevel);
  void WriteRow(QTreeWidgetItem* row, const MyListFile* list, int i, int view) const;
  int RangeOfFolder(MyListFile* list, int& start, int& end) const;
  bool RowIsSelected(int& row) const;
  // Bumped by every FillRows: a fill that sees another one started while it
  // let events through stops, so the newest request wins.
  uint64_t fillGeneration_ = 0;
};
