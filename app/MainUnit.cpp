#include "MainUnit.h"

#include <QActionGroup>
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
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "AboutUnit.h"
#include "ButtonImages.h"
#include "DebugUnit.h"
#include "DisplayMyLF.h"
#include "ElidedLabel.h"
#include "HelpPage.h"
#include "MeanUnit.h"
#include "ProgramRefs.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "StatusPanels.h"
#include "TreeListView.h"
#include "UiSeam.h"
#include "UnderlinedLabel.h"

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

  for (int i = 0; i < 2; ++i) Splitter1->addWidget(BuildHalf(kSides[i], halves[i]));
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);

  // The upper half keeps its designed height; the lower half takes the rest.
  Splitter1->setSizes({253, kDesignedHeight - 253});

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(StatusBar);
  statusPanels = new StatusPanels(StatusBar);
}

QWidget* TFormMain::BuildHalf(char side, PaneHalf& w) {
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

QWidget* TFormMain::BuildButtonColumn(char side, PaneHalf& w) {
  using namespace buttonimage;
  auto* column = new QWidget;
  column->setObjectName(Name("PanelButtons#", side));
  column->setFixedWidth(24);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const QSize size(24, 24);
  w.btnOpen =
      NewButton(column, Name("SpeedButton#Open", side), kOpen, U8("リストファイルを作成または読み込みます"), size);
  w.btnSave = NewButton(column, Name("SpeedButton#Save", side), kSave, U8("リストファイルを保存します"), size);
  w.btnAll = NewButton(column, Name("SpeedButton#All", side), kAll, U8("全ファイルを表示します"), size);
  w.btnAll->setCheckable(true);
  w.btnCompare =
      NewButton(column, Name("SpeedButton#Cmp", side), kCompare, U8("上下で選択されているリストを比較します"), size);
  w.btnDup3 = NewButton(column, Name("SpeedButton#Double3", side), kDup3,
                        U8("重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます"), size);
  w.btnDup2 = NewButton(column, Name("SpeedButton#Double2", side), kDup2,
                        U8("重複ファイル（サイズ＋ＣＲＣが一致）を見つけます"), size);
  layout->addWidget(w.btnOpen);
  layout->addWidget(w.btnSave);
  layout->addSpacing(6);
  layout->addWidget(w.btnAll);
  layout->addSpacing(6);
  layout->addWidget(w.btnCompare);
  layout->addWidget(w.btnDup3);
  layout->addWidget(w.btnDup2);
  layout->addStretch(1);
  return column;
}

QWidget* TFormMain::BuildTreePart(char side, PaneHalf& w) {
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
  // Underlined below its underscores, which the font's underline would hide.
  w.lblListName = new UnderlinedLabel(U8("リスト名："), header);
  w.lblListName->setObjectName(Name("Label#ListName", side));
  w.lblReadFrom = new QLabel(U8("読込元："), header);
  w.lblReadFrom->setObjectName(Name("Label#ReadFrom", side));
  for (QLabel* label : {w.lblListName, w.lblReadFrom}) {
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    headerLayout->addWidget(label);
  }
  layout->addWidget(header);
  w.treeView = new QTreeView(part);
  w.treeView->setObjectName(Name("TreeView#", side));
  layout->addWidget(w.treeView, 1);
  return part;
}

QWidget* TFormMain::BuildFilePart(char side, PaneHalf& w) {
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
  // The comparison text can be longer than the label; it is elided, never
  // cut through a character.
  auto* cmpLabel = new ElidedLabel(header);
  cmpLabel->SetElideMode(Qt::ElideRight);
  w.lblCmp = cmpLabel;
  w.lblCmp->setObjectName(Name("Label#Cmp", side));
  w.lblCmp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  w.lblCmp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont big = w.lblCmp->font();
  big.setPixelSize(15);
  w.lblCmp->setFont(big);
  w.lblFileNum = new QLabel(QStringLiteral("0/0"), header);
  w.lblFileNum->setObjectName(Name("Label#FileNum", side));
  w.lblFileNum->setAlignment(Qt::AlignCenter);
  w.lblFileNum->setFixedWidth(95);
  const QSize size(22, 19);
  w.btnFirst = NewButton(header, Name("SpeedButton#LL", side), kFirst, QString(), size);
  w.btnPrev = NewButton(header, Name("SpeedButton#L", side), kPrev, QString(), size);
  w.btnNext = NewButton(header, Name("SpeedButton#R", side), kNext, QString(), size);
  w.btnLast = NewButton(header, Name("SpeedButton#RR", side), kLast, QString(), size);
  row->addWidget(w.lblCmp, 1);
  row->addWidget(w.lblFileNum);
  for (QToolButton* button : {w.btnFirst, w.btnPrev, w.btnNext, w.btnLast}) row->addWidget(button);
  layout->addWidget(header);
  w.listView = new QTreeView(part);
  w.listView->setObjectName(Name("ListView#", side));
  layout->addWidget(w.listView, 1);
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
    PaneHalf& a = halves[i];
    a.miOpen = NewAction(this, MenuFile, MenuName("Menu#Open", side),
                         PaneText("リストファイル作成・読み込み（上）", "リストファイル作成・読み込み（下）", side));
    a.miSave = NewAction(this, MenuFile, MenuName("Menu#Save", side),
                         PaneText("リストファイル保存（上）", "リストファイル保存（下）", side));
    a.miSaveEx = NewAction(this, MenuFile, MenuName("Menu#SaveEx", side),
                           PaneText("比較結果も保存（上／テスト版）", "比較結果も保存（下／テスト版）", side));
    a.miMoveTree = NewAction(this, MenuFile, MenuName("Menu#MoveTree", side),
                             PaneText("現在のツリーを下の窓に移動（上）", "現在のツリーを上の窓に移動（下）", side));
    MenuFile->addSeparator();
  }
  MenuDigest = MenuFile->addMenu(U8("ダイジェストファイル"));
  MenuDigest->setObjectName(QStringLiteral("MenuDigest"));
  auto* digestGroup = new QActionGroup(this);
  const char* const digestCaptions[3] = {"作らない", "xxh128", "sha256"};
  for (int k = 0; k < 3; ++k) {
    MenuDigestKind[k] = NewAction(this, MenuDigest, QStringLiteral("MenuDigest%1").arg(k), U8(digestCaptions[k]));
    MenuDigestKind[k]->setCheckable(true);
    digestGroup->addAction(MenuDigestKind[k]);
  }
  MenuFile->addSeparator();
  MenuClose = NewAction(this, MenuFile, QStringLiteral("MenuClose"), U8("終了(&X)"));
  for (PaneHalf& a : halves) a.miSaveEx->setVisible(false);

  MenuDisplay = bar->addMenu(U8("表示(&D)"));
  MenuDisplay->setObjectName(QStringLiteral("MenuDisplay"));
  for (int i = 0; i < 2; ++i) {
    const char side = kSides[i];
    halves[i].miDisplayAll = NewAction(this, MenuDisplay, MenuName("Menu#DisplayAll", side),
                                       PaneText("全ファイルを表示する（上）", "全ファイルを表示する（下）", side));
  }
  for (PaneHalf& a : halves) a.miDisplayAll->setCheckable(true);
  MenuDiffOnly = NewAction(this, MenuDisplay, QStringLiteral("MenuDiffOnly"), U8("相違のみ表示"));
  MenuDiffOnly->setCheckable(true);
  MenuDiffOnly->setEnabled(false);
  MenuDiffOnly->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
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
  MenuTimeWindow =
      NewAction(this, MenuCompare, QStringLiteral("MenuTimeWindow"), U8("更新日時の2秒以内の違いを無視して比較"));
  MenuTimeWindow->setCheckable(true);
  for (int i = 0; i < 2; ++i) {
    const char side = kSides[i];
    PaneHalf& a = halves[i];
    MenuCompare->addSeparator();
    a.miFind3 = NewAction(this, MenuCompare, MenuName("Menu#Find3", side),
                          PaneText("重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）",
                                   "重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）", side));
    a.miFind2 = NewAction(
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
    PaneHalf& a = halves[i];
    a.popupList = new QMenu(this);
    a.popupList->setObjectName(MenuName("PopupMenu#List", side));
    a.miCopyRel = NewAction(this, a.popupList, MenuName("PopupMenu#ListCopyRel", side), U8("コピー（相対パス）"));
    a.miCopyAbs = NewAction(this, a.popupList, MenuName("PopupMenu#ListCopyAbs", side), U8("コピー（絶対パス）"));
    a.miJumpTo = NewAction(this, a.popupList, MenuName("PopupMenu#ListJumpTo", side), U8("別の重複ファイルにとぶ"));

    a.popupTree = new QMenu(this);
    a.popupTree->setObjectName(MenuName("PopupMenu#Tree", side));
    a.miProperty = NewAction(this, a.popupTree, MenuName("PopupMenu#Property", side), U8("プロパティ"));
    a.popupTree->addSeparator();
    a.miTreeSave = NewAction(this, a.popupTree, MenuName("PopupMenu#TreeSave", side), U8("ファイルに保存"));
    a.treeMove = NewAction(this, a.popupTree, MenuName("PopupMenu#TreeMove", side),
                           PaneText("ツリーを下の窓に移動", "ツリーを上の窓に移動", side));
    a.treeRename = NewAction(this, a.popupTree, MenuName("PopupMenu#TreeRename", side), U8("名前を変更"));
    a.treeDelete = NewAction(this, a.popupTree, MenuName("PopupMenu#TreeDelete", side), U8("削除"));
  }
}

// --- the panes, the collection and the controller --------------------------------------

std::unique_ptr<TreeListView> TFormMain::MakePane(int pane) {
  PaneControls controls = halves[pane - 1];
  controls.statusBar = statusPanels;
  auto view = std::make_unique<TreeListView>(controls);
  (pane == 1 ? program::paneUp : program::paneDown) = view.get();
  return view;
}

void TFormMain::CreateObjects() {
  paneUp = MakePane(1);
  paneDown = MakePane(2);

  collection = std::make_unique<DisplayMyLF>(paneUp.get(), paneDown.get(), MenuUpDownCmp, statusPanels);
  collection->differencesItem = MenuDiffOnly;
  collection->timeWindowItem = MenuTimeWindow;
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
    QToolButton* PaneHalf::*button;
    PaneCommand command;
  };
  using W = PaneHalf;
  static constexpr ButtonCommand kCommands[] = {
      {&W::btnOpen, [](Quorv& q, int p) { q.CmdOpen(p); }},
      {&W::btnSave, [](Quorv& q, int p) { q.CmdSave(p); }},
      {&W::btnAll, [](Quorv& q, int p) { q.CmdDisplayAllButton(p); }},
      {&W::btnCompare, [](Quorv& q, int) { q.CmdCompare(); }},
      {&W::btnDup3, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 1); }},
      {&W::btnDup2, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 2); }},
      {&W::btnFirst, [](Quorv& q, int p) { q.CmdPage(p, page::kFirst); }},
      {&W::btnPrev, [](Quorv& q, int p) { q.CmdPage(p, page::kPrevious); }},
      {&W::btnNext, [](Quorv& q, int p) { q.CmdPage(p, page::kNext); }},
      {&W::btnLast, [](Quorv& q, int p) { q.CmdPage(p, page::kLast); }},
  };
  const PaneHalf& w = halves[pane - 1];
  for (const ButtonCommand& c : kCommands) {
    connect(w.*c.button, &QToolButton::clicked, this, Run([command = c.command, pane](Quorv& q) { command(q, pane); }));
  }
}

void TFormMain::ConnectViews(int pane) {
  QTreeView* tree = halves[pane - 1].treeView;
  QTreeView* list = halves[pane - 1].listView;
  connect(tree, &QAbstractItemView::clicked, this, Run([=](Quorv& q) { q.CmdTreeClick(pane); }));
  connect(list, &QAbstractItemView::clicked, this, Run([=](Quorv& q) { q.CmdListClick(pane); }));
  connect(list, &QAbstractItemView::doubleClicked, this, Run([=](Quorv& q) { q.CmdListDoubleClick(pane); }));
  list->header()->setSectionsClickable(true);
  connect(list->header(), &QHeaderView::sectionClicked, this, [this, pane](int column) {
    if (Quorv* q = controller.get()) q->CmdSortColumn(pane, column);
  });
  tree->viewport()->installEventFilter(this);
  tree->installEventFilter(this);
  list->viewport()->installEventFilter(this);
  list->installEventFilter(this);
}

void TFormMain::ConnectActions(int pane) {
  struct ActionCommand {
    QAction* PaneHalf::*action;
    PaneCommand command;
    // The pop-up menus run their command once the command that popped them
    // up has returned (a delete or move must not run under it).
    bool queued;
  };
  using A = PaneHalf;
  static constexpr ActionCommand kCommands[] = {
      {&A::miCopyRel, [](Quorv& q, int p) { q.CmdCopyRelative(p); }, true},
      {&A::miCopyAbs, [](Quorv& q, int p) { q.CmdCopyAbsolute(p); }, true},
      {&A::miJumpTo, [](Quorv& q, int p) { q.CmdJumpToDuplicate(p); }, true},
      {&A::miProperty, [](Quorv& q, int p) { q.CmdProperties(p); }, true},
      {&A::miTreeSave, [](Quorv& q, int p) { q.CmdSaveFromTree(p); }, true},
      {&A::treeMove, [](Quorv& q, int p) { q.CmdMoveTree(p); }, true},
      {&A::treeRename, [](Quorv& q, int p) { q.CmdRename(p); }, true},
      {&A::treeDelete, [](Quorv& q, int p) { q.CmdDelete(p); }, true},
      {&A::miOpen, [](Quorv& q, int p) { q.CmdOpen(p); }, false},
      {&A::miSave, [](Quorv& q, int p) { q.CmdSave(p); }, false},
      {&A::miSaveEx, [](Quorv& q, int p) { q.CmdSaveWithComparison(p); }, false},
      {&A::miMoveTree, [](Quorv& q, int p) { q.CmdMoveTree(p); }, false},
      {&A::miDisplayAll, [](Quorv& q, int p) { q.CmdDisplayAllMenu(p); }, false},
      {&A::miFind3, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 1); }, false},
      {&A::miFind2, [](Quorv& q, int p) { q.CmdFindDuplicates(p, 2); }, false},
  };
  const PaneHalf& a = halves[pane - 1];
  for (const ActionCommand& c : kCommands) {
    connect(a.*c.action, &QAction::triggered, this, Run([command = c.command, pane](Quorv& q) { command(q, pane); }),
            c.queued ? Qt::QueuedConnection : Qt::AutoConnection);
  }
}

// The remembered digest setting (QSettings key).
static QString DigestSettingKey() {
  return QStringLiteral("digest");
}

void TFormMain::ConnectDigestSetting() {
  static const DigestKind kKinds[3] = {DigestKind::kNone, DigestKind::kXxh128, DigestKind::kSha256};
  DigestKind stored = DigestKind::kNone;
  DigestKindOfName(QSettings().value(DigestSettingKey()).toString().toStdString(), stored);
  for (int k = 0; k < 3; ++k) {
    MenuDigestKind[k]->setChecked(kKinds[k] == stored);
    connect(MenuDigestKind[k], &QAction::triggered, this, [this, kind = kKinds[k]] {
      if (collection) collection->digestKind = kind;
      QSettings().setValue(DigestSettingKey(),
                           QString::fromUtf8(DigestName(kind).data(), static_cast<qsizetype>(DigestName(kind).size())));
    });
  }
  collection->digestKind = stored;
}

void TFormMain::ConnectMenus() {
  connect(MenuClose, &QAction::triggered, this, &QWidget::close);
  ConnectDigestSetting();
  connect(MenuDisplaySize1, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(1); }));
  connect(MenuDisplaySize2, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(2); }));
  connect(MenuDisplaySize3, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(3); }));
  connect(MenuUpDownCmp, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdCompare(); }));
  connect(MenuDiffOnly, &QAction::triggered, this, [this](bool on) {
    if (Quorv* q = controller.get()) q->CmdDifferencesOnly(on);
  });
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
  // The status bar's path follows the table's selection also when it moves
  // by keys, as it does for clicks.
  if ((watched == ListViewU || watched == ListViewD) && type == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && IsNavigationKey(key->key()) && controller) {
      controller->CmdListClick(watched == ListViewU ? 1 : 2);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Handled once the window is on screen, so that messages have their owner.
  QTimer::singleShot(0, this, [this] {
    if (controller && controller->OpenStartupFile() == Quorv::kStartupFailed) close();
  });
}

bool TFormMain::CloseQuery() {
  if (closeAgreed) return true;
  Quorv* q = controller.get();
  if (!q) return true;
  if (q->IsLocked()) {
    if (UiSeam::AskYesNo(U8("処理中ですがロックをはずしますか？\n終了するにはロックを外す必要があります。"))) {
      q->ReleaseLock();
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
