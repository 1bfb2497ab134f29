// What the pane's controls ask for: every button, menu item, click, key and
// mouse release becomes one PaneRequest. The pane runs those that need no
// other pane itself, under the collection's lock, and hands the others to
// the handler the window named. Clicks on the labels show their text in the
// status bar at once (nothing to command there).
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "BackgroundWork.h"
#include "CommandGuard.h"
#include "CommandLock.h"
#include "TreeListView.h"

namespace {

// The receiver of the controls' signals, and their event filter.
class PaneEvents : public QObject {
 public:
  explicit PaneEvents(std::function<bool(QObject*, QEvent*)> filter) : filter_(std::move(filter)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> filter_;
};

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

void TreeListView::ShareLock(CommandLock* lock, const BackgroundWork* work) {
  lock_ = lock;
  work_ = work;
}

void TreeListView::Request(const PaneRequest& request) {
  (void)Handle(request);  // a refused request does nothing
}

CommandResult TreeListView::Handle(const PaneRequest& r) {
  switch (r.command) {
    case PaneCommand::kPage: return RunLocked([&] { MovePage(r.direction); });
    case PaneCommand::kSortColumn: return RunLocked([&] { SortByColumn(r.column); });
    case PaneCommand::kListClick: return RunBesideLock([&] { ShowSelectedPath(); });
    case PaneCommand::kCopyRelative: return RunBesideLock([&] { CopyRelativePath(); });
    case PaneCommand::kCopyAbsolute: return RunBesideLock([&] { CopyAbsolutePath(); });
    default:
      if (requests_) requests_(id_, r);
      return CommandResult::kDone;
  }
}

CommandResult TreeListView::RunLocked(const std::function<void()>& body) {
  if (lock_ && lock_->Busy()) return CommandResult::kRefused;
  if (lock_) lock_->Take();
  const bool ran = CommandGuard::Run(body);
  if (lock_) lock_->Give();
  // A page or a sort may have put another file on the selected row.
  FollowSelection();
  return ran ? CommandResult::kDone : CommandResult::kRefused;
}

CommandResult TreeListView::RunBesideLock(const std::function<void()>& body) {
  // The lists may be in the worker's hands: nothing reads them meanwhile.
  if (work_ && work_->Running()) return CommandResult::kRefused;
  return CommandGuard::Run(body) ? CommandResult::kDone : CommandResult::kRefused;
}

void TreeListView::FollowSelection() {
  // A command holding the lock ends with EnableCommands, which sets them.
  if ((work_ && work_->Running()) || (lock_ && lock_->Busy())) return;
  CommandGuard::Run([this] { UpdateDuplicateActions(); });
}

void TreeListView::ConnectRequests() {
  signals_ =
      std::make_unique<PaneEvents>([this](QObject* watched, QEvent* event) { return FilterEvent(watched, event); });
  QObject* receiver = signals_.get();
  const auto ask = [this](const PaneRequest& request) {
    return [this, request] { Request(request); };
  };
  const PaneRequest nameSizeCrc{.command = PaneCommand::kFindDuplicates, .search = DuplicateSearch::kNameSizeCrc};
  const PaneRequest sizeCrc{.command = PaneCommand::kFindDuplicates, .search = DuplicateSearch::kSizeCrc};
  const std::pair<QToolButton*, PaneRequest> buttons[] = {
      {btnOpen, {PaneCommand::kOpen}},
      {btnSave, {PaneCommand::kSave}},
      {btnAll, {PaneCommand::kDisplayAllButton}},
      {btnCompare, {PaneCommand::kCompare}},
      {btnDup3, nameSizeCrc},
      {btnDup2, sizeCrc},
      {btnFirst, {PaneCommand::kPage, PageDirection::kFirst}},
      {btnPrev, {PaneCommand::kPage, PageDirection::kPrevious}},
      {btnNext, {PaneCommand::kPage, PageDirection::kNext}},
      {btnLast, {PaneCommand::kPage, PageDirection::kLast}},
  };
  for (const auto& [button, request] : buttons) {
    QObject::connect(button, &QToolButton::clicked, receiver, ask(request));
  }
  // The pop-up menus' items run once the command that popped them up has
  // returned (a delete or move must not run under it).
  const std::pair<QAction*, PaneRequest> popupItems[] = {
      {miCopyRel, {PaneCommand::kCopyRelative}},      {miCopyAbs, {PaneCommand::kCopyAbsolute}},
      {miJumpTo, {PaneCommand::kJumpToDuplicate}},    {miProperty, {PaneCommand::kProperties}},
      {miListTrash, {PaneCommand::kTrashDuplicates}}, {miListLink, {PaneCommand::kLinkDuplicates}},
      {miTreeSave, {PaneCommand::kSaveFromTree}},     {miTreeMove, {PaneCommand::kMoveTree}},
      {miTreeRename, {PaneCommand::kRename}},         {miTreeDelete, {PaneCommand::kDelete}},
  };
  for (const auto& [item, request] : popupItems) {
    QObject::connect(item, &QAction::triggered, receiver, ask(request), Qt::QueuedConnection);
  }
  const std::pair<QAction*, PaneRequest> menuItems[] = {
      {miOpen, {PaneCommand::kOpen}},
      {miSave, {PaneCommand::kSave}},
      {miSaveEx, {PaneCommand::kSaveWithComparison}},
      {miMoveTree, {PaneCommand::kMoveTree}},
      {miDisplayAll, {PaneCommand::kDisplayAllMenu}},
      {miFind3, nameSizeCrc},
      {miFind2, sizeCrc},
      {miTrash, {PaneCommand::kTrashDuplicates}},
      {miLink, {PaneCommand::kLinkDuplicates}},
  };
  for (const auto& [item, request] : menuItems) {
    QObject::connect(item, &QAction::triggered, receiver, ask(request));
  }
  QObject::connect(treeView, &QAbstractItemView::clicked, receiver, ask({PaneCommand::kTreeClick}));
  QObject::connect(listView, &QAbstractItemView::clicked, receiver, ask({PaneCommand::kListClick}));
  QObject::connect(listView, &QAbstractItemView::doubleClicked, receiver, ask({PaneCommand::kListDoubleClick}));
  QObject::connect(listView->header(), &QHeaderView::sectionClicked, receiver, [this](int column) {
    Request({.command = PaneCommand::kSortColumn, .column = column});
  });
  for (QObject* watched : {static_cast<QObject*>(treeView), static_cast<QObject*>(treeView->viewport()),
                           static_cast<QObject*>(listView), static_cast<QObject*>(listView->viewport())}) {
    watched->installEventFilter(receiver);
  }
  for (QLabel* label : {lblListName, lblReadFrom, lblCmp}) label->installEventFilter(receiver);
}

bool TreeListView::FilterEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (auto* label = qobject_cast<QLabel*>(watched)) {
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      ShowInfo(label->text());
    }
    return false;
  }
  const bool tree = watched == treeView->viewport();
  if ((tree || watched == listView->viewport()) &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right click opens the tree's menu for the list already selected; it
    // does not select another node.
    if (type == QEvent::MouseButtonPress && tree && mouse->button() == Qt::RightButton) return true;
    if (type == QEvent::MouseButtonRelease) {
      const PaneRequest request{.command = tree ? PaneCommand::kTreeMouseUp : PaneCommand::kListMouseUp,
                                .button = mouse->button(),
                                .at = mouse->position().toPoint()};
      // The view finishes its own release handling (click signals) first.
      QTimer::singleShot(0, signals_.get(), [this, request] { Request(request); });
    }
    return false;
  }
  // The file table follows the tree, and the status bar's path the table's
  // selection, also when the selection moves by keys.
  if ((watched == treeView || watched == listView) && type == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && IsNavigationKey(key->key())) {
      Request({watched == treeView ? PaneCommand::kTreeClick : PaneCommand::kListClick});
    }
  }
  return false;
}
