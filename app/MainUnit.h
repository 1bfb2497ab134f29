// The main window: two panes (upper and lower half, each a button column, a
// folder tree and a paged file table), the main menu, the pop-up menus and
// the two-panel status bar. It does almost nothing itself: every event calls
// one command of the controller (Quorv); only label clicks go straight to the
// collection. It owns the panes, the collection and the controller.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "PaneControls.h"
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
class QTreeView;
class StatusPanels;
class TreeListView;

class TFormMain : public QMainWindow {
  Q_OBJECT

  // One half (upper or lower): its panels, the controls its pane works
  // with, and the tree's pop-up items that the controller handles alone.
  // Declared first: the named members below refer into it.
  struct PaneHalf : PaneControls {
    QWidget* panel = nullptr;
    QWidget* panelL = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* panelR = nullptr;
    QAction* treeMove = nullptr;
    QAction* treeRename = nullptr;
    QAction* treeDelete = nullptr;
  };
  // Index 0 is pane 1 (upper, "U"/"Up"), index 1 is pane 2 (lower, "D"/"Down").
  PaneHalf halves[2];

 public:
  static constexpr int kDesignedWidth = 721;
  static constexpr int kDesignedHeight = 574;

  // Builds the layout and menus, then the upper and lower pane, the
  // collection and the controller, and sets the program-wide references.
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // --- layout --------------------------------------------------------------------
  QSplitter* Splitter1;  // between the halves
  QWidget*& PanelUp = halves[0].panel;
  QWidget*& PanelUpL = halves[0].panelL;
  QSplitter*& Splitter2 = halves[0].splitter;
  QWidget*& PanelUpR = halves[0].panelR;
  QWidget*& PanelDown = halves[1].panel;
  QWidget*& PanelDownL = halves[1].panelL;
  QSplitter*& Splitter3 = halves[1].splitter;
  QWidget*& PanelDownR = halves[1].panelR;

  QToolButton*& SpeedButtonUOpen = halves[0].btnOpen;
  QToolButton*& SpeedButtonUSave = halves[0].btnSave;
  QToolButton*& SpeedButtonUAll = halves[0].btnAll;
  QToolButton*& SpeedButtonUCmp = halves[0].btnCompare;
  QToolButton*& SpeedButtonUDouble3 = halves[0].btnDup3;
  QToolButton*& SpeedButtonUDouble2 = halves[0].btnDup2;
  QToolButton*& SpeedButtonULL = halves[0].btnFirst;
  QToolButton*& SpeedButtonUL = halves[0].btnPrev;
  QToolButton*& SpeedButtonUR = halves[0].btnNext;
  QToolButton*& SpeedButtonURR = halves[0].btnLast;
  QLabel*& LabelUListName = halves[0].lblListName;
  QLabel*& LabelUReadFrom = halves[0].lblReadFrom;
  QLabel*& LabelUCmp = halves[0].lblCmp;
  QLabel*& LabelUFileNum = halves[0].lblFileNum;
  QTreeView*& TreeViewU = halves[0].treeView;
  QTreeView*& ListViewU = halves[0].listView;

  QToolButton*& SpeedButtonDOpen = halves[1].btnOpen;
  QToolButton*& SpeedButtonDSave = halves[1].btnSave;
  QToolButton*& SpeedButtonDAll = halves[1].btnAll;
  QToolButton*& SpeedButtonDCmp = halves[1].btnCompare;
  QToolButton*& SpeedButtonDDouble3 = halves[1].btnDup3;
  QToolButton*& SpeedButtonDDouble2 = halves[1].btnDup2;
  QToolButton*& SpeedButtonDLL = halves[1].btnFirst;
  QToolButton*& SpeedButtonDL = halves[1].btnPrev;
  QToolButton*& SpeedButtonDR = halves[1].btnNext;
  QToolButton*& SpeedButtonDRR = halves[1].btnLast;
  QLabel*& LabelDListName = halves[1].lblListName;
  QLabel*& LabelDReadFrom = halves[1].lblReadFrom;
  QLabel*& LabelDCmp = halves[1].lblCmp;
  QLabel*& LabelDFileNum = halves[1].lblFileNum;
  QTreeView*& TreeViewD = halves[1].treeView;
  QTreeView*& ListViewD = halves[1].listView;

  QStatusBar* StatusBar;
  StatusPanels* statusPanels;

  // --- main menu -----------------------------------------------------------------
  QMenu* MenuFile;
  QAction*& MenuUpOpen = halves[0].miOpen;
  QAction*& MenuUpSave = halves[0].miSave;
  QAction*& MenuUpSaveEx = halves[0].miSaveEx;
  QAction*& MenuUpMoveTree = halves[0].miMoveTree;
  QAction*& MenuDownOpen = halves[1].miOpen;
  QAction*& MenuDownSave = halves[1].miSave;
  QAction*& MenuDownSaveEx = halves[1].miSaveEx;
  QAction*& MenuDownMoveTree = halves[1].miMoveTree;
  QMenu* MenuDigest;  // the digest of lists made from folders: none, xxh128, sha256
  QAction* MenuDigestKind[3];
  QAction* MenuClose;
  QMenu* MenuDisplay;
  QAction*& MenuUpDisplayAll = halves[0].miDisplayAll;
  QAction*& MenuDownDisplayAll = halves[1].miDisplayAll;
  QAction* MenuDiffOnly;  // checkable, enabled while a pane shows a compared list
  QAction* MenuDisplaySize1;
  QAction* MenuDisplaySize2;
  QAction* MenuDisplaySize3;
  QMenu* MenuCompare;
  QAction* MenuUpDownCmp;
  QAction* MenuTimeWindow;  // checkable, off at start: comparisons take times 2 s apart as equal
  QAction*& MenuUpFind3 = halves[0].miFind3;
  QAction*& MenuUpFind2 = halves[0].miFind2;
  QAction*& MenuDownFind3 = halves[1].miFind3;
  QAction*& MenuDownFind2 = halves[1].miFind2;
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
  QMenu*& PopupMenuUpList = halves[0].popupList;
  QAction*& PopupMenuUpListCopyRel = halves[0].miCopyRel;
  QAction*& PopupMenuUpListCopyAbs = halves[0].miCopyAbs;
  QAction*& PopupMenuUpListJumpTo = halves[0].miJumpTo;
  QMenu*& PopupMenuUpTree = halves[0].popupTree;
  QAction*& PopupMenuUpProperty = halves[0].miProperty;
  QAction*& PopupMenuUpTreeSave = halves[0].miTreeSave;
  QAction*& PopupMenuUpTreeMove = halves[0].treeMove;
  QAction*& PopupMenuUpTreeRename = halves[0].treeRename;
  QAction*& PopupMenuUpTreeDelete = halves[0].treeDelete;
  QMenu*& PopupMenuDownList = halves[1].popupList;
  QAction*& PopupMenuDownListCopyRel = halves[1].miCopyRel;
  QAction*& PopupMenuDownListCopyAbs = halves[1].miCopyAbs;
  QAction*& PopupMenuDownListJumpTo = halves[1].miJumpTo;
  QMenu*& PopupMenuDownTree = halves[1].popupTree;
  QAction*& PopupMenuDownProperty = halves[1].miProperty;
  QAction*& PopupMenuDownTreeSave = halves[1].miTreeSave;
  QAction*& PopupMenuDownTreeMove = halves[1].treeMove;
  QAction*& PopupMenuDownTreeRename = halves[1].treeRename;
  QAction*& PopupMenuDownTreeDelete = halves[1].treeDelete;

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
  QWidget* BuildHalf(char side, PaneHalf& w);
  QWidget* BuildButtonColumn(char side, PaneHalf& w);
  QWidget* BuildTreePart(char side, PaneHalf& w);
  QWidget* BuildFilePart(char side, PaneHalf& w);
  void BuildMenus();
  void BuildPopups();
  void CreateObjects();
  std::unique_ptr<TreeListView> MakePane(int pane);
  void ConnectPane(int pane);
  void ConnectButtons(int pane);
  void ConnectViews(int pane);
  void ConnectActions(int pane);
  void ConnectMenus();
  // Checks the remembered digest kind and keeps the setting with the menu.
  void ConnectDigestSetting();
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
