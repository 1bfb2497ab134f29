// The controls of one pane of the main window. The pane builds them
// (PaneLayout.cpp) and keeps them to itself; each carries its name as its
// object name ("SpeedButtonUOpen", "MenuDownSave", ...), by which tests and
// tools find them. The status bar and the property dialogs
// belong to the window and are shared by both panes; they may be null.
#pragma once

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;
class QWidget;
class StatusPanels;
class TFormProperty;

struct PaneControls {
  QWidget* panel = nullptr;       // the whole half: PanelUp / PanelDown
  QSplitter* splitter = nullptr;  // between its left and right part: Splitter2 / Splitter3
  QWidget* panelL = nullptr;      // buttons, labels and tree: PanelUpL / PanelDownL
  QWidget* panelR = nullptr;      // the page row and the table: PanelUpR / PanelDownR
  QTreeView* listView = nullptr;  // the file table; the pane sets its model
  QTreeView* treeView = nullptr;  // the folder tree; the pane sets its model
  QToolButton* btnLast = nullptr;
  QToolButton* btnNext = nullptr;
  QToolButton* btnPrev = nullptr;
  QToolButton* btnFirst = nullptr;
  QToolButton* btnOpen = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnAll = nullptr;  // checkable
  QToolButton* btnCompare = nullptr;
  QToolButton* btnDup3 = nullptr;
  QToolButton* btnDup2 = nullptr;
  QLabel* lblFileNum = nullptr;
  QLabel* lblCmp = nullptr;
  QLabel* lblListName = nullptr;
  QLabel* lblReadFrom = nullptr;
  QMenu* popupList = nullptr;
  QMenu* popupTree = nullptr;
  QAction* miCopyRel = nullptr;
  QAction* miCopyAbs = nullptr;
  QAction* miJumpTo = nullptr;
  QAction* miListTrash = nullptr;  // the table menu's actions on duplicates
  QAction* miListLink = nullptr;
  QAction* miTreeSave = nullptr;
  QAction* miProperty = nullptr;
  QAction* miOpen = nullptr;
  QAction* miSave = nullptr;
  QAction* miSaveEx = nullptr;
  QAction* miDisplayAll = nullptr;  // checkable
  QAction* miFind3 = nullptr;
  QAction* miFind2 = nullptr;
  QAction* miMoveTree = nullptr;
  QAction* miTrash = nullptr;  // the main menu's actions on duplicates
  QAction* miLink = nullptr;
  QAction* miTreeMove = nullptr;  // the tree menu's own items
  QAction* miTreeRename = nullptr;
  QAction* miTreeDelete = nullptr;
  StatusPanels* statusBar = nullptr;
  TFormProperty* property1 = nullptr;
  TFormProperty* property2 = nullptr;
};
