/*
 * Builds the main window and ties it to the two panes, the collection and the controller. The
 * constructor's order matters: the status panels exist before the panes that receive them, the
 * panes before the layout and menus that take their widgets and items, and the collection before
 * the menu connections that call it. BindForms later hands over the dialogs. Closing is negotiated
 * in CloseQuery and postponed while a command runs, then finished from the controller's idle
 * signal. DestroyObjects frees the panes, property helper, collection and controller.
 */
#include "MainUnit.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "AboutUnit.h"
#include "BlockedClose.h"
#include "DebugUnit.h"
#include "DisplayMyLF.h"
#include "HelpPage.h"
#include "MeanUnit.h"
#include "PropertyDialogs.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "ReadFolderUnit.h"
#include "StatusPanels.h"
#include "TreeListView.h"
#include "UiSeam.h"

namespace {

using QtText::U8;

// Creates an action owned by owner. With a null menu the action sits in no menu, and it must be
// added to a widget for its shortcut to work, as BetaOnShortcut is.
QAction* NewAction(QObject* owner, QMenu* menu, const QString& name, const QString& caption) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(name);
  if (menu) menu->addAction(action);
  return action;
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Quorvane"));
  // ConnectMenus needs the collection, because ConnectDigestSetting calls it directly, so
  // CreateCollection must run first.
  BuildStatusBar();
  CreatePanes();
  BuildLayout();
  BuildMenus();
  CreateCollection();
  ConnectMenus();
  setAcceptDrops(true);
}

TFormMain::~TFormMain() {
  // Frees the panes, collection and controller before Qt destroys the child widgets. After a
  // completed close the pointers are already reset, so this does nothing more.
  DestroyObjects();
}

void TFormMain::BindForms(const AppDialogs& forms) {
  dialogs = forms;
  // The statistics callback reaches the collection through this at the moment a property dialog
  // asks for figures.
  properties = std::make_unique<PropertyDialogs>(
      forms.formProperty1, forms.formProperty2,
      [this](PaneId pane, PaneStatistics& out) { collection->Statistics(pane, out); });
  PropertyDialogs* shown = properties.get();
  // The lambdas capture the PropertyDialogs pointer itself. The connections end when either the
  // collection or this window is destroyed.
  connect(collection.get(), &DisplayMyLF::propertiesShown, this, [shown](PaneId pane) { shown->Show(pane); });
  connect(collection.get(), &DisplayMyLF::propertiesRefreshed, this, [shown] { shown->Refresh(); });
  // Without a progress dialog, the progress signals and the abort request stay unconnected.
  if (TFormReadFolder* progress = forms.formReadFolder) {
    connect(collection.get(), &DisplayMyLF::progressShown, progress, &TFormReadFolder::ShowProgress);
    connect(collection.get(), &DisplayMyLF::progressHidden, progress, &QWidget::hide);
    connect(progress, &TFormReadFolder::abortRequested, collection.get(), &DisplayMyLF::RequestStop);
  }
  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
    pane->SetPropertyDialogs(forms.formProperty1, forms.formProperty2);
  }
  controller->SetDialogs(forms.formOpen, forms.formQueryName);
  if (forms.formDebug) forms.formDebug->SetSources(controller.get(), collection.get());
  // Either property dialog may be null; each one present triggers the controller's sync command.
  for (TFormProperty* dialog : {forms.formProperty1, forms.formProperty2}) {
    if (!dialog) continue;
    connect(dialog, &TFormProperty::syncClicked, this, Run([](Quorv& q) { q.CmdSync(); }));
  }
}

// Errors in the Help menu's dialogs get the standard box; the program goes on.
void TFormMain::ShowHelpDialog(const std::function<void()>& show) {
  try {
    show();
  } catch (const std::exception& e) {
    // The exception text is read as local 8-bit text.
    UiSeam::ShowMessage(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    UiSeam::ShowMessage(QStringLiteral("Unknown exception"));
  }
}

// --- layout -------------------------------------------------------------------------

void TFormMain::BuildStatusBar() {
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(StatusBar);
  statusPanels = new StatusPanels(StatusBar);
}

void TFormMain::CreatePanes() {
  // Both panes share the same status panels; PaneId tells the upper and lower panes apart.
  paneUp = std::make_unique<TreeListView>(PaneId::kUp, statusPanels);
  paneDown = std::make_unique<TreeListView>(PaneId::kDown, statusPanels);
}

void TFormMain::BuildLayout() {
  resize(kDesignedWidth, kDesignedHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the window on the primary screen's available area. Without a screen, the window
    // system places it.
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
  // Neither half can be dragged down to nothing.
  Splitter1->setChildrenCollapsible(false);
  layout->addWidget(Splitter1);
  setCentralWidget(central);

  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
    Splitter1->addWidget(pane->Panel());
    pane->SetTreePartWidth(217, kDesignedWidth);
  }
  // Only the lower half grows or shrinks when the window is resized.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  // The upper half keeps its designed height; the lower half takes the rest.
  Splitter1->setSizes({253, kDesignedHeight - 253});
}

namespace {
void ActivateLayouts(QWidget* window) {
  // Delivers pending layout requests and activates every layout now, so the splitter's sizes
  // reflect the new window size before they are read.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (window->layout()) window->layout()->activate();
  const QList<QLayout*> layouts = window->findChildren<QLayout*>();
  for (QLayout* layout : layouts) layout->activate();
}
}  // namespace

void TFormMain::SetDisplaySize(int width, int height, int upperHeight, int treeWidth) {
  // The same measure as the window's designed size at start-up (without
  // the frame the window manager adds), so that size 2 gives it back.
  resize(width, height);
  ActivateLayouts(this);
  // Example: a splitter total of 600 with upperHeight 253 gives 253 and 347. An upperHeight above
  // the total asks 0 for the lower half.
  int total = 0;
  for (int part : Splitter1->sizes()) total += part;
  Splitter1->setSizes({upperHeight, std::max(0, total - upperHeight)});
  paneUp->SetTreePartWidth(treeWidth);
  // The lower tree copies the width the upper tree actually got, which may differ from treeWidth,
  // so the two trees line up.
  paneDown->SetTreePartWidth(paneUp->TreePartWidth());
}

void TFormMain::StepAside(bool aside) {
  // Coming back shows the window first, then the dialogs it hid, and then forgets them.
  if (!aside) {
    show();
    for (QWidget* dialog : asideDialogs) dialog->show();
    asideDialogs.clear();
    return;
  }
  // The property dialogs shown now leave with the window and come back with it.
  for (QWidget* dialog : {static_cast<QWidget*>(dialogs.formProperty1), static_cast<QWidget*>(dialogs.formProperty2)}) {
    // Only the dialogs visible now are recorded, so a dialog the user had closed does not
    // reappear.
    if (dialog && dialog->isVisible()) asideDialogs.push_back(dialog);
  }
  hide();
  for (QWidget* dialog : asideDialogs) dialog->hide();
}

void TFormMain::ShowStatusViewerItem() {
  MenuShowStatus->setVisible(true);
}

// --- menus -------------------------------------------------------------------------

void TFormMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));

  MenuFile = bar->addMenu(U8("ファイル(&F)"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  // Each pane adds its own file items, upper pane first, and each group is followed by a
  // separator.
  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
    pane->AddMenuItems(PaneMenu::kFile, MenuFile);
    MenuFile->addSeparator();
  }
  MenuDigest = MenuFile->addMenu(U8("ダイジェストファイル"));
  MenuDigest->setObjectName(QStringLiteral("MenuDigest"));
  auto* digestGroup = new QActionGroup(this);
  // digestGroup makes the three choices exclusive. Index k matches kKinds in ConnectDigestSetting.
  const char* const digestCaptions[3] = {"作らない", "xxh128", "sha256"};
  for (int k = 0; k < 3; ++k) {
    MenuDigestKind[k] = NewAction(this, MenuDigest, QStringLiteral("MenuDigest%1").arg(k), U8(digestCaptions[k]));
    MenuDigestKind[k]->setCheckable(true);
    digestGroup->addAction(MenuDigestKind[k]);
  }
  MenuFile->addSeparator();
  MenuClose = NewAction(this, MenuFile, QStringLiteral("MenuClose"), U8("終了(&X)"));

  MenuDisplay = bar->addMenu(U8("表示(&D)"));
  MenuDisplay->setObjectName(QStringLiteral("MenuDisplay"));
  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) pane->AddMenuItems(PaneMenu::kDisplay, MenuDisplay);
  MenuDiffOnly = NewAction(this, MenuDisplay, QStringLiteral("MenuDiffOnly"), U8("相違のみ表示"));
  MenuDiffOnly->setCheckable(true);
  // Stays disabled until the collection's menuStatesChanged enables it.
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
  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
    MenuCompare->addSeparator();
    pane->AddMenuItems(PaneMenu::kCompare, MenuCompare);
  }

  MenuHelp = bar->addMenu(U8("ヘルプ(&H)"));
  MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
  MenuHelp2 = NewAction(this, MenuHelp, QStringLiteral("MenuHelp2"), U8("ヘルプ(&H)"));
  MenuMean = NewAction(this, MenuHelp, QStringLiteral("MenuMean"), U8("記号の意味(&M)"));
  MenuAbout = NewAction(this, MenuHelp, QStringLiteral("MenuAbout"), U8("バージョン情報(&A)"));
  MenuShowStatus = NewAction(this, MenuHelp, QStringLiteral("MenuShowStatus"), QStringLiteral("ShowStatus"));
  MenuBetaOn = NewAction(this, MenuHelp, QStringLiteral("MenuBetaOn"), U8("テスト実行"));
  // MenuShowStatus stays hidden until the controller offers the status viewer.
  MenuShowStatus->setVisible(false);
  MenuBetaOn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  MenuBetaOn->setVisible(false);
  // The Ctrl+B action is added to the window itself, so the shortcut is reachable while MenuBetaOn
  // is hidden.
  BetaOnShortcut = NewAction(this, nullptr, QStringLiteral("BetaOnShortcut"), U8("テスト実行"));
  BetaOnShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  BetaOnShortcut->setShortcutContext(Qt::WindowShortcut);
  addAction(BetaOnShortcut);
}

// --- the collection and the controller ----------------------------------------------

void TFormMain::CreateCollection() {
  collection = std::make_unique<DisplayMyLF>(paneUp.get(), paneDown.get(), statusPanels);
  connect(collection.get(), &DisplayMyLF::menuStatesChanged, this, [this](const DisplayMyLF::MenuStates& states) {
    // The collection decides which compare items are usable; the window only mirrors its states.
    MenuUpDownCmp->setEnabled(states.compare);
    MenuDiffOnly->setEnabled(states.differencesEnabled);
    MenuDiffOnly->setChecked(states.differencesChecked);
  });
  connect(collection.get(), &DisplayMyLF::windowAside, this, &TFormMain::StepAside);
  controller = std::make_unique<Quorv>(collection.get(), this);
  connect(controller.get(), &Quorv::idle, this, &TFormMain::RunCommandsIdle);
  connect(controller.get(), &Quorv::statusViewerOffered, this, &TFormMain::ShowStatusViewerItem);
  // Once the controller's call has returned: the close destroys it.
  connect(controller.get(), &Quorv::startupFailed, this, &QWidget::close, Qt::QueuedConnection);
  connect(controller.get(), &Quorv::displaySizeChosen, this, [this](const WindowSize& size) {
    SetDisplaySize(size.width, size.height, size.upperHeight, size.treeWidth);
  });
  // When BlockedCloseWatch reports a blocked close request, CloseRequestBlocked keeps it only
  // while a command is running.
  blockedCloseWatch = std::make_unique<BlockedCloseWatch>(this, [this] { CloseRequestBlocked(); });
  for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
    pane->SetRequestHandler([this](PaneId id, const PaneRequest& request) {
      // A pane request that arrives after the controller is gone is dropped.
      if (Quorv* q = controller.get()) q->Handle(id, request);
    });
  }
}

void TFormMain::DestroyObjects() {
  // The order is fixed: the panes go first, then the property helper and the collection, and the
  // controller last.
  paneUp.reset();
  paneDown.reset();
  properties.reset();
  collection.reset();
  controller.reset();
}

// The remembered digest setting (QSettings key).
static QString DigestSettingKey() {
  return QStringLiteral("digest");
}

void TFormMain::ConnectDigestSetting() {
  // Index k matches the digest items built in BuildMenus.
  static const DigestKind kKinds[3] = {DigestKind::kNone, DigestKind::kXxh128, DigestKind::kSha256};
  DigestKind stored = DigestKind::kNone;
  // stored starts as kNone and keeps that value unless DigestKindOfName sets it from the saved
  // name.
  DigestKindOfName(QSettings().value(DigestSettingKey()).toString().toStdString(), stored);
  for (int k = 0; k < 3; ++k) {
    MenuDigestKind[k]->setChecked(kKinds[k] == stored);
    connect(MenuDigestKind[k], &QAction::triggered, this, [this, kind = kKinds[k]] {
      if (collection) collection->SetDigestKind(kind);
      // The choice is saved by name at once, so the next start reads it back above.
      QSettings().setValue(DigestSettingKey(),
                           QString::fromUtf8(DigestName(kind).data(), static_cast<qsizetype>(DigestName(kind).size())));
    });
  }
  // The collection starts with the remembered kind; setChecked above does not emit triggered, so
  // this call is needed.
  collection->SetDigestKind(stored);
}

void TFormMain::ConnectMenus() {
  connect(MenuClose, &QAction::triggered, this, &QWidget::close);
  ConnectDigestSetting();
  connect(MenuDisplaySize1, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(DisplaySize::kSmall); }));
  connect(MenuDisplaySize2, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(DisplaySize::kNormal); }));
  connect(MenuDisplaySize3, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdDisplaySize(DisplaySize::kLarge); }));
  connect(MenuUpDownCmp, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdCompare(); }));
  // toggled fires on every change of the check mark, whether it comes from code or from the user.
  connect(MenuTimeWindow, &QAction::toggled, this, [this](bool on) {
    if (collection) collection->SetTimeWindow(on);
  });
  connect(MenuDiffOnly, &QAction::triggered, this, [this](bool on) {
    if (Quorv* q = controller.get()) q->CmdDifferencesOnly(on);
  });
  connect(MenuBetaOn, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdToggleTestMode(); }));
  connect(BetaOnShortcut, &QAction::triggered, this, Run([=](Quorv& q) { q.CmdToggleTestMode(); }));
  // Errors go through ShowHelpDialog, and the result of OpenHelpPage is not used.
  connect(MenuHelp2, &QAction::triggered, this, [this] { ShowHelpDialog([] { OpenHelpPage(); }); });
  connect(MenuMean, &QAction::triggered, this, [this] {
    ShowHelpDialog([this] {
      if (dialogs.meanBox) dialogs.meanBox->ShowModal();
    });
  });
  connect(MenuAbout, &QAction::triggered, this, [this] {
    ShowHelpDialog([this] {
      if (dialogs.aboutBox) dialogs.aboutBox->ShowModal();
    });
  });
  connect(MenuShowStatus, &QAction::triggered, this, [this] {
    ShowHelpDialog([this] {
      if (dialogs.formDebug) dialogs.formDebug->ShowModal();
    });
  });
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Handled once the window is on screen, so that messages have their
  // owner; a failure closes the window through startupFailed.
  QTimer::singleShot(0, this, [this] {
    if (controller) (void)controller->OpenStartupFile();
  });
}

bool TFormMain::CloseQuery() {
  // After a close was agreed and postponed, the later close from RunCommandsIdle does not ask
  // again.
  if (closeAgreed) return true;
  Quorv* q = controller.get();
  if (!q) return true;
  // A locked controller always refuses this close. Even after the lock is released, the user has
  // to ask to close again.
  if (q->IsLocked()) {
    if (UiSeam::AskYesNo(U8("処理中ですがロックをはずしますか？\n終了するにはロックを外す必要があります。"))) {
      q->ReleaseLock();
      UiSeam::ShowMessage(U8("ロックを外しました。終了するには更に終了ボタンを押す必要があります。"));
    }
    return false;
  }
  // Yes closes despite the unsaved lists; no keeps the window open.
  if (q->HasUnsavedLists()) return UiSeam::AskYesNo(U8("未保存のリストがありますが、本当に終了しますか？"));
  return true;
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // Once DestroyObjects has run, any further close is accepted without asking.
  if (closed) {
    event->accept();
    return;
  }
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  // Ignoring the event keeps the window open. closePending makes RunCommandsIdle close it when the
  // controller becomes idle.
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
  // Emitted once, because closed is set first and any later close returns early.
  emit closedForGood();
}

void TFormMain::CloseRequestBlocked() {
  // A blocked request while no command runs is dropped; during a command it becomes a close at the
  // next idle.
  if (controller && controller->RunningCommands() > 0) closeBlocked = true;
}

void TFormMain::RunCommandsIdle() {
  if (!closePending && !closeBlocked) return;
  closePending = false;
  closeBlocked = false;
  // The close is queued rather than called, so it happens after the idle signal's emitter has
  // returned.
  QTimer::singleShot(0, this, &QWidget::close);
}

// --- dropped files -------------------------------------------------------------------

namespace {
bool HasLocalFiles(const QMimeData* mime) {
  // True as soon as one URL is a local file, so a drag holding only non-local links is refused.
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
    // The length-based copy keeps every byte. For example, a name byte 0xE9 arrives as %E9 and
    // becomes that single byte again.
    paths.emplace_back(native.constData(), static_cast<size_t>(native.size()));
  }
  event->acceptProposedAction();
  // The drop is finished before the files are read, so the dragging program
  // is not kept waiting; each file is a command of its own.
  QTimer::singleShot(0, this, [this, paths = std::move(paths)] {
    for (const std::string& path : paths) {
      // The controller is checked again when the timer fires, since a close may have destroyed it
      // by then.
      if (controller) controller->CmdDropFile(path);
    }
  });
}
