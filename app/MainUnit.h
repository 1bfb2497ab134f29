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

 public:
  static constexpr int kDesignedWidth = 721;
  static constexpr int kDesignedHeight = 574;

  // Builds the layout and menus, then the upper and lower pane, the
  // collection and the controller, and sets the program-wide references.
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // --- layout --------------------------------------------------------------------
  QSplitter* Splitter1;  // between the halves
  QWidget* PanelUp;
  QWidget* PanelUpL;
  QSplitter* Splitter2;
  QWidget* PanelUpR;
  QWidget* PanelDown;
  QWidget* PanelDownL;
  QSplitter* Splitter3;
  QWidget* PanelDownR;

  QToolButton* SpeedButtonUOpen;
  QToolButton* SpeedButtonUSave;
  QToolButton* SpeedButtonUAll;
  QToolButton* SpeedButtonUCmp;
  QToolButton* SpeedButtonUDouble3;
  QToolButton* SpeedButtonUDouble2;
  QToolButton* SpeedButtonULL;
  QToolButton* SpeedButtonUL;
  QToolButton* SpeedButtonUR;
  QToolButton* SpeedButtonURR;
  QLabel* LabelUListName;
  QLabel* LabelUReadFrom;
  QLabel* LabelUCmp;
  QLabel* LabelUFileNum;
  QTreeWidget* TreeViewU;
  QTreeWidget* ListViewU;

  QToolButton* SpeedButtonDOpen;
  QToolButton* SpeedButtonDSave;
  QToolButton* SpeedButtonDAll;
  QToolButton* SpeedButtonDCmp;
  QToolButton* SpeedButtonDDouble3;
  QToolButton* SpeedButtonDDouble2;
  QToolButton* SpeedButtonDLL;
  QToolButton* SpeedButtonDL;
  QToolButton* SpeedButtonDR;
  QToolButton* SpeedButtonDRR;
  QLabel* LabelDListName;
  QLabel* LabelDReadFrom;
  QLabel* LabelDCmp;
  QLabel* LabelDFileNum;
  QTreeWidget* TreeViewD;
  QTreeWidget* ListViewD;

  QStatusBar* StatusBar;
  StatusPanels* statusPanels;

  // --- main menu -----------------------------------------------------------------
  QMenu* MenuFile;
  QAction* MenuUpOpen;
  QAction* MenuUpSave;
  QAction* MenuUpSaveEx;
  QAction* MenuUpMoveTree;
  QAction* MenuDownOpen;
  QAction* MenuDownSave;
  QAction* MenuDownSaveEx;
  QAction* MenuDownMoveTree;
  QAction* MenuClose;
  QMenu* MenuDisplay;
  QAction* MenuUpDisplayAll;
  QAction* MenuDownDisplayAll;
  QAction* MenuDisplaySize1;
  QAction* MenuDisplaySize2;
  QAction* MenuDisplaySize3;
  QMenu* MenuCompare;
  QAction* MenuUpDownCmp;
  QAction* MenuUpFind3;
  QAction* MenuUpFind2;
  QAction* MenuDownFind3;
  QAction* MenuDownFind2;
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
  QMenu* PopupMenuUpList;
  QAction* PopupMenuUpListCopyRel;
  QAction* PopupMenuUpListCopyAbs;
  QAction* PopupMenuUpListJumpTo;
  QMenu* PopupMenuUpTree;
  QAction* PopupMenuUpProperty;
  QAction* PopupMenuUpTreeSave;
  QAction* PopupMenuUpTreeMove;
  QAction* PopupMenuUpTreeRename;
  QAction* PopupMenuUpTreeDelete;
  QMenu* PopupMenuDownList;
  QAction* PopupMenuDownListCopyRel;
  QAction* PopupMenuDownListCopyAbs;
  QAction* PopupMenuDownListJumpTo;
  QMenu* PopupMenuDownTree;
  QAction* PopupMenuDownProperty;
  QAction* PopupMenuDownTreeSave;
  QAction* PopupMenuDownTreeMove;
  QAction* PopupMenuDownTreeRename;
  QAction* PopupMenuDownTreeDelete;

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
  struct PaneWidgets;
  void BuildLayout();
  QWidget* BuildHalf(char side, PaneWidgets& w);
  QWidget* BuildButtonColumn(char side, PaneWidgets& w);
  QWidget* BuildTreePart(char side, PaneWidgets& w);
  QWidget* BuildFilePart(char side, PaneWidgets& w);
  void BuildMenus();
  void BuildPopups();
  void CreateObjects();
  void ConnectPane(int pane);
  void ConnectButtons(int pane);
  void ConnectViews(int pane);
  void ConnectPopups(int pane);
  void ConnectPaneMenus(int pane);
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
