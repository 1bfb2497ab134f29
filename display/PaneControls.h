// The controls one pane of the main window works with. The window (or a
// test) fills one of these and hands it to the pane; the pane owns none of
// them. The widgets and labels are required; menus, menu items, the status
// bar and the property dialogs may be null.
#pragma once

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeView;
class StatusPanels;
class TFormProperty;

struct PaneControls {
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
};
