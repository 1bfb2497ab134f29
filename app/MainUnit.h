// The main window: two panes (upper and lower half, each a button column, a
// folder tree and a paged file table), the main menu, the pop-up menus and
// the two-panel status bar. It does almost nothing itself: every event calls
// one command of the controller (Quorv); only label clicks go straight to the
// collection. It owns the panes, the collection and the controller.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "Quorv.h"

class DisplayMyLF;
class TAboutBox;
class TFormDebug;
class TFormOpen;
class TFormProperty;
class TFormQueryName;
class TFormReadFolder;
class TMeanBox;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class StatusPanels;
class TreeListView;

class TFormMain : public QMainWindow {
  Q_OBJECT

  // The controls of one half (upper or lower) and the actions that belong to
  // it. They are declared first: the named members below refer into them.
  struct PaneWidgets {
    QWidget* panel = nullptr;
    QWidget* panelL = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* panelR = nullptr;
    QToolButton* open = nullptr;
    QToolButton* save = nullptr;
    QToolButton* all = nullptr;
    QToolButton* cmp = nullptr;
    QToolButton* dup3 = nullptr;
    QToolButton* dup2 = nullptr;
    QToolButton* first = nullptr;
    QToolButton* prev = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
    QLabel* listName = nullptr;
    QLabel* readFrom = nullptr;
    QLabel* cmpLabel = nullptr;
    QLabel* fileNum = nullptr;
    QTreeWidget* tree = nullptr;
    QTreeWidget* list = nullptr;
  };
  struct PaneActions {
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveEx = nullptr;
    QAction* moveTree = nullptr;
    QAction* displayAll = nullptr;
    QAction* find3 = nullptr;
    QAction* find2 = nullptr;
    QMenu* listMenu = nullptr;
    QAction* listCopyRel = nullptr;
    QAction* listCopyAbs = nullptr;
    QAction* listJumpTo = nullptr;
    QMenu* treeMenu = nullptr;
    QAction* treeProperty = nullptr;
    QAction* treeSave = nullptr;
    QAction* treeMove = nullptr;
    QAction* treeRename = nullptr;
    QAction* treeDelete = nullptr;
  };
  // Index 0 is pane 1 (upper, "U"/"Up"), index 1 is pane 2 (lower, "D"/"Down").
  PaneWidgets panes[2];
  PaneActions paneActions[2];

 public:
  static constexpr int kDesignedWidth = 721;
  static constexpr int kDesignedHeight = 574;

  // Builds the layout and menus, then the upper and lower pane, the
  // collection and the controller, and sets the program-wide references.
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // --- layout --------------------------------------------------------------------
  QSplitter* Splitter1;  // between the halves
  QWidget*& PanelUp = panes[0].panel;
  QWidget*& PanelUpL = panes[0].panelL;
  QSplitter*& Splitter2 = panes[0].splitter;
  QWidget*& PanelUpR = panes[0].panelR;
  QWidget*& PanelDown = panes[1].panel;
  QWidget*& PanelDownL = panes[1].panelL;
  QSplitter*& Splitter3 = panes[1].splitter;
  QWidget*& PanelDownR = panes[1].panelR;

  QToolButton*& SpeedButtonUOpen = panes[0].open;
  QToolButton*& SpeedButtonUSave = panes[0].save;
  QToolButton*& SpeedButtonUAll = panes[0].all;
  QToolButton*& SpeedButtonUCmp = panes[0].cmp;
  QToolButton*& SpeedButtonUDouble3 = panes[0].dup3;
  QToolButton*& SpeedButtonUDouble2 = panes[0].dup2;
  QToolButton*& SpeedButtonULL = panes[0].first;
  QToolButton*& SpeedButtonUL = panes[0].prev;
  QToolButton*& SpeedButtonUR = panes[0].next;
  QToolButton*& SpeedButtonURR = panes[0].last;
  QLabel*& LabelUListName = panes[0].listName;
  QLabel*& LabelUReadFrom = panes[0].readFrom;
  QLabel*& LabelUCmp = panes[0].cmpLabel;
  QLabel*& LabelUFileNum = panes[0].fileNum;
  QTreeWidget*& TreeViewU = panes[0].tree;
  QTreeWidget*& ListViewU = panes[0].list;

  QToolButton*& SpeedButtonDOpen = panes[1].open;
  QToolButton*& SpeedButtonDSave = panes[1].save;
  QToolButton*& SpeedButtonDAll = panes[1].all;
  QToolButton*& SpeedButtonDCmp = panes[1].cmp;
  QToolButton*& SpeedButtonDDouble3 = panes[1].dup3;
  QToolButton*& SpeedButtonDDouble2 = panes[1].dup2;
  QToolButton*& SpeedButtonDLL = panes[1].first;
  QToolButton*& SpeedButtonDL = panes[1].prev;
  QToolButton*& SpeedButtonDR = panes[1].next;
  QToolButton*& SpeedButtonDRR = panes[1].last;
  QLabel*& LabelDListName = panes[1].listName;
  QLabel*& LabelDReadFrom = panes[1].readFrom;
  QLabel*& LabelDCmp = panes[1].cmpLabel;
  QLabel*& LabelDFileNum = panes[1].fileNum;
  QTreeWidget*& TreeViewD = panes[1].tree;
  QTreeWidget*& ListViewD = panes[1].list;

  QStatusBar* StatusBar;
  StatusPanels* statusPanels;

  // --- main menu -----------------------------------------------------------------
  QMenu* MenuFile;
  QAction*& MenuUpOpen = paneActions[0].open;
  QAction*& MenuUpSave = paneActions[0].save;
  QAction*& MenuUpSaveEx = paneActions[0].saveEx;
  QAction*& MenuUpMoveTree = paneActions[0].moveTree;
  QAction*& MenuDownOpen = paneActions[1].open;
  QAction*& MenuDownSave = paneActions[1].save;
  QAction*& MenuDownSaveEx = paneActions[1].saveEx;
  QAction*& MenuDownMoveTree = paneActions[1].moveTree;
  QAction* MenuClose;
  QMenu* MenuDisplay;
  QAction*& MenuUpDisplayAll = paneActions[0].displayAll;
  QAction*& MenuDownDisplayAll = paneActions[1].displayAll;
  QAction* MenuDisplaySize1;
  QAction* MenuDisplaySize2;
  QAction* MenuDisplaySize3;
  QMenu* MenuCompare;
  QAction* MenuUpDownCmp;
  QAction*& MenuUpFind3 = paneActions[0].find3;
  QAction*& MenuUpFind2 = paneActions[0].find2;
  QAction*& MenuDownFind3 = paneActions[1].find3;
  QAction*& MenuDownFind2 = paneActions[1].find2;
  QMenu* MenuHelp;
  QAction* MenuHelp2;
  QAction* MenuMean;
  QAction* MenuAbout;
  QAction* MenuShowStatus;
  QAction* MenuBetaOn;
  // Ctrl+B of the hidden "テスト実行": Qt turns off the shortcut of a hidden
  // action, so the window carries a second, menu-less action for it.
  QAction* BetaOnShortcut;

  // --- pop-up menus ----------------------------------------------------------------
  QMenu*& PopupMenuUpList = paneActions[0].listMenu;
  QAction*& PopupMenuUpListCopyRel = paneActions[0].listCopyRel;
  QAction*& PopupMenuUpListCopyAbs = paneActions[0].listCopyAbs;
  QAction*& PopupMenuUpListJumpTo = paneActions[0].listJumpTo;
  QMenu*& PopupMenuUpTree = paneActions[0].treeMenu;
  QAction*& PopupMenuUpProperty = paneActions[0].treeProperty;
  QAction*& PopupMenuUpTreeSave = paneActions[0].treeSave;
  QAction*& PopupMenuUpTreeMove = paneActions[0].treeMove;
  QAction*& PopupMenuUpTreeRename = paneActions[0].treeRename;
  QAction*& PopupMenuUpTreeDelete = paneActions[0].treeDelete;
  QMenu*& PopupMenuDownList = paneActions[1].listMenu;
  QAction*& PopupMenuDownListCopyRel = paneActions[1].listCopyRel;
  QAction*& PopupMenuDownListCopyAbs = paneActions[1].listCopyAbs;
  QAction*& PopupMenuDownListJumpTo = paneActions[1].listJumpTo;
  QMenu*& PopupMenuDownTree = paneActions[1].treeMenu;
  QAction*& PopupMenuDownProperty = paneActions[1].treeProperty;
  QAction*& PopupMenuDownTreeSave = paneActions[1].treeSave;
  QAction*& PopupMenuDownTreeMove = paneActions[1].treeMove;
  QAction*& PopupMenuDownTreeRename = paneActions[1].treeRename;
  QAction*& PopupMenuDownTreeDelete = paneActions[1].treeDelete;

  // --- owned objects (null once the window has closed) -------------------------------
  std::unique_ptr<TreeListView> paneUp;
  std::unique_ptr<TreeListView> paneDown;
  std::unique_ptr<DisplayMyLF> collection;
  std::unique_ptr<Quorv> controller;

  // The dialogs, created after the window: the Help menu shows the legend,
  // the about box and the status viewer; the property dialogs' choice runs
  // CmdSync; the collection and controller get theirs. Any may be null.
  void BindForms(TAboutBox* aboutBox, TFormDebug* formDebug, TMeanBox* meanBox, TFormOpen* formOpen,
                 TFormProperty* formProperty1, TFormProperty* formProperty2, TFormQueryName* formQueryName,
                 TFormReadFolder* formReadFolder);

  // The close question, as a close request asks it: true when the window may
  // close now. A close agreed to while a command runs is carried out when
  // the command has returned.
  bool CloseQuery();
  // True once the window has closed and destroyed its objects.
  bool IsClosed() const { return closed; }

 signals:
  // The window has closed; the program ends.
  void closedForGood();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildHalf(char side, PaneWidgets& w);
  QWidget* BuildButtonColumn(char side, PaneWidgets& w);
  QWidget* BuildTreePart(char side, PaneWidgets& w);
  QWidget* BuildFilePart(char side, PaneWidgets& w);
  void BuildMenus();
  void BuildPopups();
  void CreateObjects();
  std::unique_ptr<TreeListView> MakePane(int pane);
  void ConnectPane(int pane);
  void ConnectButtons(int pane);
  void ConnectViews(int pane);
  void ConnectActions(int pane);
  void ConnectMenus();
  void ConnectLabels();
  void DestroyObjects();
  void RunCommandsIdle();
  void ShowLabelText(QLabel* label);
  // A slot that runs a command of the controller; nothing runs once the
  // window has closed and the controller is gone.
  template <typename Command>
  auto Run(Command command) {
    return [this, command] {
      if (Quorv* q = controller.get()) command(*q);
    };
  }
  void ShowHelpDialog(const std::function<void()>& show);

  TAboutBox* aboutBox = nullptr;
  TFormDebug* formDebug = nullptr;
  TMeanBox* meanBox = nullptr;

  bool closeAgreed = false;
  bool closePending = false;
  bool closed = false;
};
