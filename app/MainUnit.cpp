#include "MainUnit.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "AboutUnit.h"
#include "ButtonImages.h"
#include "DebugUnit.h"
#include "DisplayMyLF.h"
#include "HelpPage.h"
#include "MeanUnit.h"
#include "ProgramRefs.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "StatusPanels.h"
#include "TreeListView.h"
#include "UiSeam.h"

namespace {

using QtText::U8;

// The letter of a pane in the names of its controls: pane 1 is the upper
// half ("U"), pane 2 the lower half ("D").
constexpr char kSides[2] = {'U', 'D'};

// "上" / "下" inside the captions that exist once per pane.
QString PaneText(const char* upper, const char* lower, char side) {
  return U8(side == 'U' ? upper : lower);
}

QString Name(const char* pattern, char side) {
  QString name = QString::fromLatin1(pattern);
  name.replace(QLatin1Char('#'), QLatin1Char(side));
  return name;
}

// "Up" / "Down" inside the names of menu items.
QString MenuName(const char* pattern, char side) {
  QString name = QString::fromLatin1(pattern);
  name.replace(QStringLiteral("#"), side == 'U' ? QStringLiteral("Up") : QStringLiteral("Down"));
  return name;
}

QToolButton* NewButton(QWidget* parent, const QString& name, buttonimage::Kind image, const QString& hint, QSize size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(ButtonImage(image));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(size);
  button->setFocusPolicy(Qt::NoFocus);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

QAction* NewAction(QObject* owner, QMenu* menu, const QString& name, const QString& caption) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(name);
  if (menu) menu->addAction(action);
  return action;
}

bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Quorvane"));
  BuildLayout();
  BuildMenus();
  BuildPopups();
  CreateObjects();
  ConnectPane(1);
  ConnectPane(2);
  ConnectMenus();
  ConnectLabels();
  setAcceptDrops(true);
}

TFormMain::~TFormMain() {
  DestroyObjects();
  program::aboutBox = nullptr;
  program::formDebug = nullptr;
  program::meanBox = nullptr;
  program::formOpen = nullptr;
  program::formProperty1 = nullptr;
  program::formProperty2 = nullptr;
  program::formQueryName = nullptr;
  program::formReadFolder = nullptr;
}

void TFormMain::BindForms(TAboutBox* about, TFormDebug* debug, TMeanBox* mean, TFormOpen* formOpen,
                          TFormProperty* formProperty1, TFormProperty* formProperty2, TFormQueryName* formQueryName,
                          TFormReadFolder* formReadFolder) {
  aboutBox = about;
  formDebug = debug;
  meanBox = mean;
  collection->BindDialogs(this, formReadFolder, formProperty1, formProperty2);
  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
    pane->property1 = formProperty1;
    pane->property2 = formProperty2;
  }
  controller->SetDialogs(formOpen, formQueryName);
  for (TFormProperty* dialog : {formProperty1, formProperty2}) {
    if (!dialog) continue;
    connect(dialog, &TFormProperty::syncClicked, this, [this] {
      if (controller) controller->CmdSync();
    });
  }
}

// Errors in the Help menu's dialogs get the standard box; the program goes on.
void TFormMain::ShowHelpDialog(const std::function<void()>& show) {
  try {
    show();
  } catch (const std::exception& e) {
    UiSeam::ShowMessage(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    UiSeam::ShowMessage(QStringLiteral("Unknown exception"));
  }
}

// --- layout -------------------------------------------------------------------------

void TFormMain::BuildLayout() {
  resize(kDesignedWidth, kDesignedHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("ClientArea"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Splitter1 = new QSplitter(Qt::Vertical, central);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  layout->addWidget(Splitter1);
  setCentralWidget(central);

  for (int i = 0; i < 2; ++i) Splitter1->addWidget(BuildHalf(kSides[i], panes[i]));
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);

  // The upper half keeps its designed height; the lower half takes the rest.
  Splitter1->setSizes({253, kDesignedHeight - 253});

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(StatusBar);
  statusPanels = new StatusPanels(StatusBar);
}

QWidget* TFormMain::BuildHalf(char side, PaneWidgets& w) {
  w.panel = new QWidget;
  w.panel->setObjectName(side == 'U' ? QStringLiteral("PanelUp") : QStringLiteral("PanelDown"));
  auto* layout = new QHBoxLayout(w.panel);
  layout->setContentsMargins(0, 0, 0, 0);
  w.splitter = new QSplitter(Qt::Horizontal, w.panel);
  w.splitter->setObjectName(side == 'U' ? QStringLiteral("Splitter2") : QStringLiteral("Splitter3"));
  w.splitter->setHandleWidth(3);
  w.splitter->setChildrenCollapsible(false);
  layout->addWidget(w.splitter);

  w.panelL = new QWidget;
  w.panelL->setObjectName(side == 'U' ? QStringLiteral("PanelUpL") : QStringLiteral("PanelDownL"));
  auto* left = new QHBoxLayout(w.panelL);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(1);
  left->addWidget(BuildButtonColumn(side, w));
  left->addWidget(BuildTreePart(side, w), 1);

  w.panelR = BuildFilePart(side, w);
  w.splitter->addWidget(w.panelL);
  w.splitter->addWidget(w.panelR);
  w.splitter->setStretchFactor(0, 0);
  w.splitter->setStretchFactor(1, 1);
  w.splitter->setSizes({217, kDesignedWidth - 217});
  return w.panel;
}

QWidget* TFormMain::BuildButtonColumn(char side, PaneWidgets& w) {
  using namespace buttonimage;
  auto* column = new QWidget;
  column->setObjectName(Name("PanelButtons#", side));
  column->setFixedWidth(24);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const QSize size(24, 24);
  w.open = NewButton(column, Name("SpeedButton#Open", side), kOpen, U8("リストファイルを作成または読み込みます"), size);
  w.save = NewButton(column, Name("SpeedButton#Save", side), kSave, U8("リストファイルを保存します"), size);
  w.all = NewButton(column, Name("SpeedButton#All", side), kAll, U8("全ファイルを表示します"), size);
  w.all->setCheckable(true);
  w.cmp =
      NewButton(column, Name("SpeedButton#Cmp", side), kCompare, U8("上下で選択されているリストを比較します"), size);
  w.dup3 = NewButton(column, Name("SpeedButton#Double3", side), kDup3,
                     U8("重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます"), size);
  w.dup2 = NewButton(column, Name("SpeedButton#Double2", side), kDup2,
                     U8("重複ファイル（サイズ＋ＣＲＣが一致）を見つけます"), size);
  layout->addWidget(w.open);
  layout->addWidget(w.save);
  layout->addSpacing(6);
  layout->addWidget(w.all);
  layout->addSpacing(6);
  layout->addWidget(w.cmp);
  layout->addWidget(w.dup3);
  layout->addWidget(w.dup2);
  layout->addStretch(1);
  return column;
}

QWidget* TFormMain::BuildTreePart(char side, PaneWidgets& w) {
  auto* part = new QWidget;
  part->setObjectName(Name("PanelTree#", side));
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QWidget(part);
  header->setFixedHeight(28);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(2, 0, 2, 0);
  headerLayout->setSpacing(0);
  w.listName = new QLabel(U8("リスト名："), header);
  w.listName->setObjectName(Name("Label#ListName", side));
  QFont underlined = w.listName->font();
  underlined.setUnderline(true);
  w.listName->setFont(underlined);
  w.readFrom = new QLabel(U8("読込元："), header);
  w.readFrom->setObjectName(Name("Label#ReadFrom", side));
  for (QLabel* label : {w.listName, w.readFrom}) {
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    headerLayout->addWidget(label);
  }
  layout->addWidget(header);
  w.tree = new QTreeWidget(part);
  w.tree->setObjectName(Name("TreeView#", side));
  layout->addWidget(w.tree, 1);
  return part;
}

QWidget* TFormMain::BuildFilePart(char side, PaneWidgets& w) {
  using namespace buttonimage;
  auto* part = new QWidget;
  part->setObjectName(side == 'U' ? QStringLiteral("PanelUpR") : QStringLiteral("PanelDownR"));
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QWidget(part);
  header->setFixedHeight(19);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  w.cmpLabel = new QLabel(header);
  w.cmpLabel->setObjectName(Name("Label#Cmp", side));
  w.cmpLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  w.cmpLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont big = w.cmpLabel->font();
  big.setPixelSize(15);
  w.cmpLabel->setFont(big);
  w.fileNum = new QLabel(QStringLiteral("0/0"), header);
  w.fileNum->setObjectName(Name("Label#FileNum", side));
  w.fileNum->setAlignment(Qt::AlignCenter);
  w.fileNum->setFixedWidth(95);
  const QSize size(22, 19);
  w.first = NewButton(header, Name("SpeedButton#LL", side), kFirst, QString(), size);
  w.prev = NewButton(header, Name("SpeedButton#L", side), kPrev, QString(), size);
  w.next = NewButton(header, Name("SpeedButton#R", side), kNext, QString(), size);
  w.last = NewButton(header, Name("SpeedButton#RR", side), kLast, QString(), size);
  row->addWidget(w.cmpLabel, 1);
  row->addWidget(w.fileNum);
  for (QToolButton* button : {w.first, w.prev, w.next, w.last}) row->addWidget(button);
  layout->addWidget(header);
  w.list = new QTreeWidget(part);
  w.list->setObjectName(Name("ListView#", side));
  layout->addWidget(w.list, 1);
  return part;
}

// --- menus -------------------------------------------------------------------------

void TFormMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));

  MenuFile = bar->addMenu(U8("ファイル(&F)"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  for (int i = 0; i < 2; ++i) {
    const char side = kSides[i];
    PaneActions& a = paneActions[i];
    a.open = NewAction(this, MenuFile, MenuName("Menu#Open", side),
                       PaneText("リストファイル作成・読み込み（上）", "リストファイル作成・読み込み（下）", side));
    a.save = NewAction(this, MenuFile, MenuName("Menu#Save", side),
                       PaneText("リストファイル保存（上）", "リストファイル保存（下）", side));
    a.saveEx = NewAction(this, MenuFile, MenuName("Menu#SaveEx", side),
                         PaneText("比較結果も保存（上／テスト版）", "比較結果も保存（下／テスト版）", side));
    a.moveTree = NewAction(this, MenuFile, MenuName("Menu#MoveTree", side),
                           PaneText("現在のツリーを下の窓に移動（上）", "現在のツリーを上の窓に移動（下）", side));
    MenuFile->addSeparator();
  }
  MenuClose = NewAction(this, MenuFile, QStringLiteral("MenuClose"), U8("終了(&X)"));
  for (PaneActions& a : paneActions) a.saveEx->setVisible(false);

  MenuDisplay = bar->addMenu(U8("表示(&D)"));
  MenuDisplay->setObjectName(QStringLiteral("MenuDisplay"));
  for (int i = 0; i < 2; ++i) {
    const char side = kSides[i];
    paneActions[i].displayAll = NewAction(this, MenuDisplay, MenuName("Menu#DisplayAll", side),
                                          PaneText("全ファイルを表示する（上）", "全ファイルを表示する（下）", side));
  }
  for (PaneActions& a : paneActions) a.displayAll->setCheckable(true);
  MenuDisplay->addSeparator();
  MenuDisplaySize1 = NewAction(this, MenuDisplay, QStringLiteral("MenuDisplaySize1"), U8("表示サイズ(小さめ) "));
  MenuDisplaySize2 = NewAction(this, MenuDisplay, QStringLiteral("MenuDisplaySize2"), U8("表示サイズ(普通) "));
  MenuDisplaySize3 = NewAction(this, MenuDisplay, QStringLiteral("MenuDisplaySize3"), U8("表示サイズ(大きめ) "));
  MenuDisplaySize1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
  MenuDisplaySize2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
  MenuDisplaySize3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));

  MenuCompare = bar->addMenu(U8("比較(&C)"));
  MenuCompare->setObjectName(QStringLiteral("MenuCompare"));
  MenuUpDownCmp = NewAction(this, MenuCompare, QStringLiteral("MenuUpDownCmp"), U8("上下でリストを比較"));
  for (int i = 0; i < 2; ++i) {
    const char side = kSides[i];
    PaneActions& a = paneActions[i];
    MenuCompare->addSeparator();
    a.find3 = NewAction(this, MenuCompare, MenuName("Menu#Find3", side),
                        PaneText("重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）",
                                 "重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）", side));
    a.find2 = NewAction(
        this, MenuCompare, MenuName("Menu#Find2", side),
        PaneText("重複ファイル検索（サイズ＋ＣＲＣ一致／上）", "重複ファイル検索（サイズ＋ＣＲＣ一致／下）", side));
  }

  MenuHelp = bar->addMenu(U8("ヘルプ(&H)"));
  MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
  MenuHelp2 = NewAction(this, MenuHelp, QStringLiteral("MenuHelp2"), U8("ヘルプ(&H)"));
  MenuMean = NewAction(this, MenuHelp, QStringLiteral("MenuMean"), U8("記号の意味(&M)"));
  MenuAbout = NewAction(this, MenuHelp, QStringLiteral("MenuAbout"), U8("バージョン情報(&A)"));
  MenuShowStatus = NewAction(this, MenuHelp, QStringLiteral("MenuShowStatus"), QStringLiteral("ShowStatus"));
  MenuBetaOn = NewAction(this, MenuHelp, QStringLiteral("MenuBetaOn"), U8("テスト実行"));
  MenuShowStatus->setVisible(false);
  MenuBetaOn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  MenuBetaOn->setVisible(false);
  BetaOnShortcut = NewAction(this, nullptr, QStringLiteral("BetaOnShortcut"), U8("テスト実行"));
  BetaOnShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  BetaOnShortcut->setShortcutContext(Qt::WindowShortcut);
  addAction(BetaOnShortcut);
}

void TFormMain::BuildPopups() {
  for (int i = 0; i < 2; ++i) {
    const char side = kSides[i];
    PaneActions& a = paneActions[i];
    a.listMenu = new QMenu(this);
    a.listMenu->setObjectName(MenuName("PopupMenu#List", side));
    a.listCopyRel = NewAction(this, a.listMenu, MenuName("PopupMenu#ListCopyRel", side), U8("コピー（相対パス）"));
    a.listCopyAbs = NewAction(this, a.listMenu, MenuName("PopupMenu#ListCopyAbs", side), U8("コピー（絶対パス）"));
    a.listJumpTo = NewAction(this, a.listMenu, MenuName("PopupMenu#ListJumpTo", side), U8("別の重複ファイルにとぶ"));

    a.treeMenu = new QMenu(this);
    a.treeMenu->setObjectName(MenuName("PopupMenu#Tree", side));
    a.treeProperty = NewAction(this, a.treeMenu, MenuName("PopupMenu#Property", side), U8("プロパティ"));
    a.treeMenu->addSeparator();
    a.treeSave = NewAction(this, a.treeMenu, MenuName("PopupMenu#TreeSave", side), U8("ファイルに保存"));
    a.treeMove = NewAction(this, a.treeMenu, MenuName("PopupMenu#TreeMove", side),
                           PaneText("ツリーを下の窓に移動", "ツリーを上の窓に移動", side));
    a.treeRename = NewAction(this, a.treeMenu, MenuName("PopupMenu#TreeRename", side), U8("名前を変更"));
    a.treeDelete = NewAction(this, a.treeMenu, MenuName("PopupMenu#TreeDelete", side), U8("削除"));
  }
}

// --- the panes, the collection and the controller --------------------------------------

std::unique_ptr<TreeListView> TFormMain::MakePane(int pane) {
  const PaneWidgets& w = panes[pane - 1];
  const PaneActions& a = paneActions[pane - 1];
  auto view = std::make_unique<TreeListView>(w.tree, w.list, w.last, w.next, w.prev, w.first, w.open, w.save, w.all,
                                             w.cmp, w.dup3, w.dup2, w.fileNum, w.cmpLabel, w.listName, w.readFrom);
  (pane == 1 ? program::paneUp : program::paneDown) = view.get();
  view->Bind(a.listMenu, a.treeMenu, a.listCopyRel, a.listCopyAbs, a.listJumpTo, a.treeSave, a.treeProperty, a.open,
             a.save, a.saveEx, a.displayAll, a.find3, a.find2, a.moveTree, statusPanels);
  return view;
}

void TFormMain::CreateObjects() {
  paneUp = MakePane(1);
  paneDown = MakePane(2);

  collection = std::make_unique<DisplayMyLF>(paneUp.get(), paneDown.get(), MenuUpDownCmp, statusPanels);
  program::collection = collection.get();
  collection->BindDialogs(this, nullptr, nullptr, nullptr);

  controller = std::make_unique<Quorv>(this, PanelUp, PanelUpL, PanelDownL, collection.get(), MenuShowStatus,
                                       MenuUpSaveEx, MenuDownSaveEx);
  program::controller = controller.get();
  controller->SetIdleCallback([this] { RunCommandsIdle(); });
  program::formMain = this;
}

void TFormMain::DestroyObjects() {
  if (program::formMain == this) program::formMain = nullptr;
  program::paneUp = nullptr;
  program::paneDown = nullptr;
  program::collection = nullptr;
  program::controller = nullptr;
  paneUp.reset();
  paneDown.reset();
  collection.reset();
  controller.reset();
}

// --- events --------------------------------------------------------------------------

namespace {
// A command of the controller that acts on one pane (1 or 2).
using PaneCommand = void (*)(Quorv&, int pane);
}  // namespace

void TFormMain::ConnectPane(int pane) {
  ConnectButtons(pane);
  ConnectViews(pane);
  ConnectActions(pane);
}

void TFormMain::ConnectButtons(int pane) {
  struct ButtonCommand {
    QToolButton* PaneWidgets::*button;
    PaneCommand command;
  };
  using W = PaneWidgets;
  static constexpr ButtonCommand kCommands[] = {
      {&W::open, [](Quorv& q, int p) { q.CmdOpen(p); }},
      {&W::save, [](Quorv& q, int p) { q.CmdSave(p); }},
      {&W::all, [](Quorv& q, int p) { q.CmdDisplayAllButton(p); }},
      {&W::cmp, [](Quorv& q, int) { q.CmdCompare(); }},
      {&W::dup3, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 1); }},
      {&W::dup2, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 2); }},
      {&W::first, [](Quorv& q, int p) { q.CmdPage(p, 2); }},
      {&W::prev, [](Quorv& q, int p) { q.CmdPage(p, 1); }},
      {&W::next, [](Quorv& q, int p) { q.CmdPage(p, 0); }},
      {&W::last, [](Quorv& q, int p) { q.CmdPage(p, 3); }},
  };
  const PaneWidgets& w = panes[pane - 1];
  for (const ButtonCommand& c : kCommands) {
    connect(w.*c.button, &QToolButton::clicked, this, Run([command = c.command, pane](Quorv& q) { command(q, pane); }));
  }
}

void TFormMain::ConnectViews(int pane) {
  QTreeWidget* tree = panes[pane - 1].tree;
  QTreeWidget* list = panes[pane - 1].list;
  connect(tree, &QTreeWidget::itemClicked, this, Run([=](Quorv& q) { q.CmdTreeClick(pane); }));
  connect(list, &QTreeWidget::itemClicked, this, Run([=](Quorv& q) { q.CmdListClick(pane); }));
  connect(list, &QTreeWidget::itemDoubleClicked, this, Run([=](Quorv& q) { q.CmdListDoubleClick(pane); }));
  list->header()->setSectionsClickable(true);
  connect(list->header(), &QHeaderView::sectionClicked, this, [this, pane](int column) {
    if (Quorv* q = controller.get()) q->CmdSortColumn(pane, column);
  });
  tree->viewport()->installEventFilter(this);
  tree->installEventFilter(this);
  list->viewport()->installEventFilter(this);
}

void TFormMain::ConnectActions(int pane) {
  struct ActionCommand {
    QAction* PaneActions::*action;
    PaneCommand command;
    // The pop-up menus run their command once the command that popped them
    // up has returned (a delete or move must not run under it).
    bool queued;
  };
  using A = PaneActions;
  static constexpr ActionCommand kCommands[] = {
      {&A::listCopyRel, [](Quorv& q, int p) { q.CmdCopyRelative(p); }, true},
      {&A::listCopyAbs, [](Quorv& q, int p) { q.CmdCopyAbsolute(p); }, true},
      {&A::listJumpTo, [](Quorv& q, int p) { q.CmdJumpToDuplicate(p); }, true},
      {&A::treeProperty, [](Quorv& q, int p) { q.CmdProperties(p); }, true},
      {&A::treeSave, [](Quorv& q, int p) { q.CmdSaveFromTree(p); }, true},
      {&A::treeMove, [](Quorv& q, int p) { q.CmdMoveTree(p); }, true},
      {&A::treeRename, [](Quorv& q, int p) { q.CmdRename(p); }, true},
      {&A::treeDelete, [](Quorv& q, int p) { q.CmdDelete(p); }, true},
      {&A::open, [](Quorv& q, int p) { q.CmdOpen(p); }, false},
      {&A::save, [](Quorv& q, int p) { q.CmdSave(p); }, false},
      {&A::saveEx, [](Quorv& q, int p) { q.CmdSaveWithComparison(p); }, false},
      {&A::moveTree, [](Quorv& q, int p) { q.CmdMoveTree(p); }, false},
      {&A::displayAll, [](Quorv& q, int p) { q.CmdDisplayAllMenu(p); }, false},
      {&A::find3, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 1); }, false},
      {&A::find2, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 2); }, false},
  };
  const PaneActions& a = paneActions[pane - 1];
  for (const ActionCommand& c : kCommands) {
    connect(a.*c.action, &QAction::triggered, this, Run([command = c.command, pane](Quorv& q) { command(q, pane); }),
            c.queued ? Qt::QueuedConnection : Qt::AutoConnection);
  }
}

void TFormMain::ConnectMenus() {
  connect(MenuClose, &QAction::triggered, this, &QWidget::close);
  connect(MenuDisplaySize1, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(1); }));
  connect(MenuDisplaySize2, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(2); }));
  connect(MenuDisplaySize3, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(3); }));
  connect(MenuUpDownCmp, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdCompare(); }));
  connect(MenuBetaOn, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdToggleTestMode(); }));
  connect(BetaOnShortcut, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdToggleTestMode(); }));
  connect(MenuHelp2, &QAction::triggered, this, [this] { ShowHelpDialog([] { OpenHelpPage(); }); });
  connect(MenuMean, &QAction::triggered, this, [this] {
    ShowHelpDialog([this] {
      if (meanBox) meanBox->ShowModal();
    });
  });
  connect(MenuAbout, &QAction::triggered, this, [this] {
    ShowHelpDialog([this] {
      if (aboutBox) aboutBox->ShowModal();
    });
  });
  connect(MenuShowStatus, &QAction::triggered, this, [this] {
    ShowHelpDialog([this] {
      if (formDebug) formDebug->ShowModal();
    });
  });
}

void TFormMain::ConnectLabels() {
  for (QLabel* label : {LabelUListName, LabelUReadFrom, LabelDListName, LabelDReadFrom, LabelUCmp, LabelDCmp}) {
    label->installEventFilter(this);
  }
}

void TFormMain::ShowLabelText(QLabel* label) {
  if (collection) collection->ShowInfo(label->text());
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (auto* label = qobject_cast<QLabel*>(watched)) {
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      ShowLabelText(label);
    }
    return false;
  }
  const bool upTree = watched == TreeViewU->viewport();
  const bool downTree = watched == TreeViewD->viewport();
  const bool upList = watched == ListViewU->viewport();
  const bool downList = watched == ListViewD->viewport();
  const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
  if ((upTree || downTree || upList || downList) && mouseEvent) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right click opens the tree's menu for the list already selected; it
    // does not select another node.
    if (type == QEvent::MouseButtonPress && (upTree || downTree) && mouse->button() == Qt::RightButton) return true;
    if (type == QEvent::MouseButtonRelease && controller) {
      const int pane = (upTree || upList) ? 1 : 2;
      const QPoint at = mouse->position().toPoint();
      // Let the view finish its own release handling (click signals) first.
      QTimer::singleShot(0, this, [this, pane, tree = upTree || downTree, button = mouse->button(), at] {
        if (!controller) return;
        if (tree)
          controller->CmdTreeMouseUp(pane, button, at.x(), at.y());
        else
          controller->CmdListMouseUp(pane, button, at.x(), at.y());
      });
    }
    return false;
  }
  // The file table follows the tree also when the selection moves by keys.
  if ((watched == TreeViewU || watched == TreeViewD) && type == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && IsNavigationKey(key->key()) && controller) {
      controller->CmdTreeClick(watched == TreeViewU ? 1 : 2);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Handled once the window is on screen, so that messages have their owner.
  QTimer::singleShot(0, this, [this] {
    if (controller && controller->OpenStartupFile() == -10) close();
  });
}

bool TFormMain::CloseQuery() {
  if (closeAgreed) return true;
  Quorv* q = controller.get();
  if (!q) return true;
  if (q->formLocked == 1) {
    if (UiSeam::AskYesNo(U8("処理中ですがロックをはずしますか？\n終了するにはロックを外す必要があります。"))) {
      q->formLocked = 0;
      UiSeam::ShowMessage(U8("ロックを外しました。終了するには更に終了ボタンを押す必要があります。"));
    }
    return false;
  }
  if (q->HasUnsavedLists() != 0) return UiSeam::AskYesNo(U8("未保存のリストがありますが、本当に終了しますか？"));
  return true;
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (closed) {
    event->accept();
    return;
  }
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  if (controller && controller->RunningCommands() > 0) {
    // The panes and lists are still in use: close when the command returns.
    closeAgreed = true;
    closePending = true;
    event->ignore();
    return;
  }
  DestroyObjects();
  closed = true;
  event->accept();
  emit closedForGood();
}

void TFormMain::RunCommandsIdle() {
  if (!closePending) return;
  closePending = false;
  QTimer::singleShot(0, this, &QWidget::close);
}

// --- dropped files -------------------------------------------------------------------

namespace {
bool HasLocalFiles(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return false;
  const QList<QUrl> urls = mime->urls();
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) return true;
  }
  return false;
}
}  // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  if (HasLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void TFormMain::dragMoveEvent(QDragMoveEvent* event) {
  if (HasLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
  if (!HasLocalFiles(event->mimeData())) return;
  std::vector<std::string> paths;
  const QList<QUrl> urls = event->mimeData()->urls();
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    // The URL's percent-encoded bytes are the file's exact name, which need
    // not be UTF-8; toLocalFile would decode (and lose) them.
    const QByteArray native = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    paths.emplace_back(native.constData(), static_cast<size_t>(native.size()));
  }
  event->acceptProposedAction();
  // The drop is finished before the files are read, so the dragging program
  // is not kept waiting; each file is a command of its own.
  QTimer::singleShot(0, this, [this, paths = std::move(paths)] {
    for (const std::string& path : paths) {
      if (controller) controller->CmdDropFile(path);
    }
  });
}
