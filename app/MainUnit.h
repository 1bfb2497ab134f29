// The main window: two panes (upper and lower half), the main menu and the
// two-panel status bar. Each pane builds and keeps its own controls and
// hands what they ask for to the controller (Quorv); the window places the
// panes' halves and menu items, keeps its own menu items in step with the
// collection, and owns the panes, the collection and the controller.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "PaneId.h"

class BlockedCloseWatch;
class DisplayMyLF;
class PropertyDialogs;
class Quorv;
class TAboutBox;
class TFormDebug;
class TFormOpen;
class TFormProperty;
class TFormQueryName;
class TFormReadFolder;
class TMeanBox;
class QAction;
class QMenu;
class QSplitter;
class QStatusBar;
class StatusPanels;
class TreeListView;

// The program's dialogs, created after the main window (AppForms.cpp); any
// may be null.
struct AppDialogs {
  TAboutBox* aboutBox = nullptr;
  TFormDebug* formDebug = nullptr;
  TMeanBox* meanBox = nullptr;
  TFormOpen* formOpen = nullptr;
  TFormProperty* formProperty1 = nullptr;
  TFormProperty* formProperty2 = nullptr;
  TFormQueryName* formQueryName = nullptr;
  TFormReadFolder* formReadFolder = nullptr;
};

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kDesignedWidth = 721;
  static constexpr int kDesignedHeight = 574;

  // Builds the panes, the layout and the menus, then the collection and the
  // controller.
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // The dialogs: the Help menu shows the legend, the about box and the
  // status viewer; the property dialogs' choice runs CmdSync; the panes, the
  // collection and the controller get theirs.
  void BindForms(const AppDialogs& forms);
  const AppDialogs& Dialogs() const { return dialogs; }

  // The owned objects; null once the window has closed.
  TreeListView* Pane(PaneId pane) const { return pane == PaneId::kUp ? paneUp.get() : paneDown.get(); }
  DisplayMyLF* Collection() const { return collection.get(); }
  Quorv* Controller() const { return controller.get(); }

  // The window at a display size: its size, the upper half's height and
  // the width of both panes' tree parts.
  void SetDisplaySize(int width, int height, int upperHeight, int treeWidth);
  // "/mdebug": the Help menu shows the status viewer's item.
  void ShowStatusViewerItem();

  // The close question, as a close request asks it: true when the window may
  // close now. A close agreed to while a command runs is carried out when
  // the command has returned.
  bool CloseQuery();
  // True once the window has closed and destroyed its objects.
  bool IsClosed() const { return closed; }
  // A close request the window never received (a message of a running
  // command blocked it): the window closes, with the usual questions, once
  // the command has returned.
  void CloseRequestBlocked();

 signals:
  // The window has closed; the program ends.
  void closedForGood();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildStatusBar();
  void CreatePanes();
  void BuildLayout();
  void BuildMenus();
  void BuildPaneMenus();
  void CreateCollection();
  void ConnectMenus();
  // Checks the remembered digest kind and keeps the setting with the menu.
  void ConnectDigestSetting();
  void DestroyObjects();
  void RunCommandsIdle();
  // While a folder is read, the window and its property dialogs leave the
  // screen to the progress dialog.
  void StepAside(bool aside);
  // A slot that runs a command of the controller; nothing runs once the
  // window has closed and the controller is gone.
  template <typename Command>
  auto Run(Command command) {
    return [this, command] {
      if (Quorv* q = controller.get()) command(*q);
    };
  }
  void ShowHelpDialog(const std::function<void()>& show);

  // --- layout and the window's own menu items (object names as these) ------------
  QSplitter* Splitter1 = nullptr;  // between the halves
  QStatusBar* StatusBar = nullptr;
  StatusPanels* statusPanels = nullptr;
  QMenu* MenuFile = nullptr;
  QMenu* MenuDigest = nullptr;  // the digest of lists made from folders: none, xxh128, sha256
  QAction* MenuDigestKind[3] = {};
  QAction* MenuClose = nullptr;
  QMenu* MenuDisplay = nullptr;
  QAction* MenuDiffOnly = nullptr;  // checkable, enabled while a pane shows a compared list
  QAction* MenuDisplaySize1 = nullptr;
  QAction* MenuDisplaySize2 = nullptr;
  QAction* MenuDisplaySize3 = nullptr;
  QMenu* MenuCompare = nullptr;
  QAction* MenuUpDownCmp = nullptr;
  QAction* MenuTimeWindow = nullptr;  // checkable, off at start: comparisons take times 2 s apart as equal
  QMenu* MenuHelp = nullptr;
  QAction* MenuHelp2 = nullptr;
  QAction* MenuMean = nullptr;
  QAction* MenuAbout = nullptr;
  QAction* MenuShowStatus = nullptr;
  QAction* MenuBetaOn = nullptr;
  // Ctrl+B of the hidden "テスト実行": Qt turns off the shortcut of a hidden
  // action, so the window carries a second, menu-less action for it.
  QAction* BetaOnShortcut = nullptr;

  std::unique_ptr<TreeListView> paneUp;
  std::unique_ptr<TreeListView> paneDown;
  std::unique_ptr<DisplayMyLF> collection;
  std::unique_ptr<Quorv> controller;
  AppDialogs dialogs;
  std::unique_ptr<PropertyDialogs> properties;  // over the two property dialogs
  std::vector<QWidget*> asideDialogs;           // hidden by StepAside

  bool closeAgreed = false;
  bool closePending = false;
  bool closeBlocked = false;  // see CloseRequestBlocked
  bool closed = false;
  std::unique_ptr<BlockedCloseWatch> blockedCloseWatch;
};
