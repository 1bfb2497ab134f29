/*
 * Builds the pane's table and tree and moves lists in and out of them. The constructor connects
 * the table model's changes and the selection's moves to FollowCurrentRow and FollowSelection,
 * with signals_ as receiver, so these connections end when signals_ goes. A list enters with
 * BuildTree or AttachList and becomes current in ShowList, which works out its record range and
 * first page; ShowTreeMarks then sets the verdict images. DetachList, DeleteList and RemoveTree
 * take its nodes out and empty the table first, so the collection may then destroy the list. Empty
 * ranges are start -1 and end -2, so end - start + 1 is 0.
 */
#include "TreeListView.h"

#include <unistd.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "CodePage.h"
#include "CurrentDirectory.h"
#include "FileTableModel.h"
#include "FolderTreeModel.h"
#include "FolderVerdict.h"
#include "ListKinds.h"
#include "MyListFile.h"
#include "PaneLayout.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "StatusPanels.h"
#include "TextHelpers.h"
#include "TreeImages.h"

using QtText::U8;

namespace {

// The trailing backslash is added so that workingDirSD always ends in '\'; an empty current
// directory becomes a lone backslash.
std::string CurrentFolder() {
  std::string folder = CodePage::NativePathToInternal(CurrentDirectory());
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

TreeListView::TreeListView(PaneId id, StatusPanels* status) : id_(id) {
  BuildPaneControls(id, *this);
  statusBar = status;
  workingDirSD = CurrentFolder();

  model_ = new FileTableModel(listView);
  listView->setModel(model_);
  listView->setRootIsDecorated(false);
  listView->setUniformRowHeights(true);
  listView->setItemsExpandable(false);
  listView->setExpandsOnDoubleClick(false);
  listView->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView->setSelectionMode(QAbstractItemView::SingleSelection);
  listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView->setAllColumnsShowFocus(true);
  listView->setSortingEnabled(false);
  listView->header()->setSectionsClickable(true);
  listView->header()->setStretchLastSection(false);
  listView->header()->setMinimumSectionSize(16);  // the mark column is 25 pixels wide

  ConnectRequests();
  // Model changes pass false, so the status-bar path is renewed only while the bar still shows
  // this pane's path. A moved current row passes true. currentRowChanged is connected twice; Qt
  // calls the slots in connection order, so the path follows before the selection handler runs.
  const auto changed = [this] { FollowCurrentRow(false); };
  const auto moved = [this] { FollowCurrentRow(true); };
  QObject::connect(model_, &QAbstractItemModel::dataChanged, signals_.get(), changed);
  QObject::connect(model_, &QAbstractItemModel::rowsRemoved, signals_.get(), changed);
  QObject::connect(model_, &QAbstractItemModel::rowsInserted, signals_.get(), changed);
  QObject::connect(model_, &QAbstractItemModel::modelReset, signals_.get(), changed);
  QObject::connect(listView->selectionModel(), &QItemSelectionModel::currentRowChanged, signals_.get(), moved);
  const auto selection = [this] { FollowSelection(); };
  QObject::connect(listView->selectionModel(), &QItemSelectionModel::currentRowChanged, signals_.get(), selection);
  QObject::connect(listView->selectionModel(), &QItemSelectionModel::selectionChanged, signals_.get(), selection);

  treeModel_ = new FolderTreeModel(treeView);
  treeView->setModel(treeModel_);
  treeView->setHeaderHidden(true);
  treeView->setIndentation(19);
  treeView->setIconSize(QSize(16, 16));
  treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  treeView->setSelectionMode(QAbstractItemView::SingleSelection);
  treeView->setUniformRowHeights(true);

  for (QLabel* label : {lblFileNum, lblCmp, lblListName, lblReadFrom}) label->setTextFormat(Qt::PlainText);

  SetColumns(paneMode::kFolder);
  UpdatePageButtons();
}

// signals_ goes first. Its destruction cuts the connections, so the modelReset that Clear may emit
// no longer reaches FollowCurrentRow on a pane that is being destroyed.
TreeListView::~TreeListView() {
  signals_.reset();
  // Once placed, the half belongs to the window's layout and may outlive the
  // pane; the table must not ask for records of a list that is about to go.
  if (model_) model_->Clear();
  // A panel that was never placed has no parent and is deleted here; once it is placed, its parent
  // widget deletes it.
  if (panel && !panel->parent()) delete panel;
}

void TreeListView::AddMenuItems(PaneMenu which, QMenu* menu) const {
  switch (which) {
    case PaneMenu::kFile: menu->addActions({miOpen, miSave, miSaveEx, miMoveTree}); break;
    case PaneMenu::kDisplay: menu->addAction(miDisplayAll); break;
    case PaneMenu::kCompare: menu->addActions({miFind3, miFind2, miTrash, miLink}); break;
  }
}

void TreeListView::SetPropertyDialogs(TFormProperty* first, TFormProperty* second) {
  property1 = first;
  property2 = second;
}

void TreeListView::SetTestMode(bool on) {
  miSaveEx->setVisible(on);
}

int TreeListView::TreePartWidth() const {
  return panelL->width();
}

// A negative total takes the sum of the splitter's current sizes. Example: sizes 200 and 600,
// width 250 give {250, 550}. A width beyond total leaves the table 0 rather than a negative size.
void TreeListView::SetTreePartWidth(int width, int total) {
  if (total < 0) {
    total = 0;
    for (int part : splitter->sizes()) total += part;
  }
  splitter->setSizes({width, std::max(0, total - width)});
}

TreeNode TreeListView::SelectedNode() const {
  return FolderTreeModel::NodeOf(treeView->currentIndex());
}

// A node that the model cannot find leaves the selection and the scroll position unchanged.
void TreeListView::SelectNode(TreeNode node) {
  const QModelIndex index = treeModel_->IndexOf(node);
  if (!index.isValid()) return;
  treeView->setCurrentIndex(index);
  treeView->scrollTo(index);
}

// An empty list returns before any status text is shown. The root and its first child, the
// base-folder node, are expanded so that the first folder level is visible. Tree node 0 is the
// list's root node, and selecting it makes the table follow the new list.
Rc TreeListView::BuildTree(MyListFile* list) {
  if (!list || list->NowN <= 0) return Rc::kEmptyList;
  ShowStatus(U8("ツリー表示中..."));
  const QModelIndex root = treeModel_->IndexOf(treeModel_->AddList(*list));
  treeView->expand(root);
  treeView->expand(treeModel_->index(0, 0, root));
  SelectNode(list->GetTreeNode(0));
  ShowStatus(U8("ツリー表示終了"));
  return Rc::kOk;
}

int TreeListView::GetSelectedFolder(std::string& out) const {
  const TreeNode selected = SelectedNode();
  out = treeModel_->FolderPath(selected);
  // Without a selected node, out is still set from the model for node 0, and the level is 0.
  return selected ? treeModel_->Level(selected) : 0;
}

View TreeListView::ViewInUse() const {
  return lvFldON ? View::kAsRead : View::kFolders;
}

bool TreeListView::DifferencesShown() const {
  // All four must hold: a display-all mode with the option on is still not "differences shown" for
  // a list that was not compared.
  return differencesOnly_ && lvFldON && currentLF && currentLF->Compared == CompareState::kCompared;
}

// Setting the same value returns at once and does not refresh the table. The mark column is
// revealed only when the option is turned on.
void TreeListView::SetDifferencesOnly(bool on) {
  if (differencesOnly_ == on) return;
  differencesOnly_ = on;
  if (currentLF) ShowList(currentLF);
  if (on) RevealMarkColumn();
}

// shownPositions_ is cleared on every call, so no positions from an earlier list remain. In
// display-all mode with differences only, the range counts entries of shownPositions_ and not view
// positions. Example: NowN 5 with positions 1 and 3 not ○ gives {1, 3}, start 0, end 1; with no
// differences it gives -1 and -2. In folder mode a folder id below 1 (the root, or nothing
// selected) keeps the empty range.
int TreeListView::RangeOfFolder(MyListFile* list, int& start, int& end) {
  start = -1;
  end = -2;
  shownPositions_.clear();
  if (!list) return 0;
  if (lvFldON) {
    start = 0;
    end = list->NowN - 1;
    if (differencesOnly_ && list->Compared == CompareState::kCompared) {
      for (int i = 0; i < list->NowN; ++i) {
        if (list->RecordAt(i, View::kAsRead)->state != Mark::kSame) shownPositions_.push_back(i);
      }
      end = static_cast<int>(shownPositions_.size()) - 1;
      if (end < 0) start = -1, end = -2;
    }
    return 0;
  }
  const TreeNode node = SelectedNode();
  const int id = treeModel_->FolderId(node);
  if (id >= 1) FolderRangeOfId(*list, id, start, end);
  return node ? treeModel_->Level(node) : 0;
}

void TreeListView::ShowList(MyListFile* list) {
  if (!list) {
    lfStart = lfNowStart = -1;
    lfNowEnd = lfEnd = -2;
    currentLF = nullptr;
    shownPositions_.clear();
    model_->Clear();
  } else {
    currentLF = list;
    int start = -1;
    int end = -2;
    RangeOfFolder(list, start, end);
    lfStart = start;
    lfEnd = end;
    lfNowStart = start;
    // The first page is capped at lvMaxRow rows. Example: start 0, end 1199, lvMaxRow 500 gives
    // lfNowEnd 499. An empty range (-1, -2) counts 0 rows and keeps -2.
    lfNowEnd = (end - start + 1 < lvMaxRow) ? end : start + lvMaxRow - 1;
    FillRows(list, lfNowStart, lfNowEnd);
  }
  ShowRowCount();
  ShowLabels();
  UpdatePageButtons();
}

// The walk stops below minLevel, so nodes above it keep their image. Images win by their number:
// kFolderMismatch (20) overrides kFolderAllMatch (18), and kFolderDup3 (24) overrides
// kFolderNoDup3 (22). A single mismatch below thus shows all the way up.
void TreeListView::RaiseToRoot(TreeNode node, int image, int minLevel) {
  int level = treeModel_->Level(node);
  for (TreeNode n = node; n && level >= minLevel; n = treeModel_->Parent(n), --level) {
    // Everything above a node that already holds this image (or a higher
    // one) was raised by the same walk before.
    if (treeModel_->Image(n) >= image) break;
    treeModel_->SetImage(n, image);
  }
}

// Every node is first reset to the plain image, so no marks from an earlier run remain. The
// raising then starts from each folder id from 1; the verdicts' index 0 is skipped. In a
// comparison only levels from the compared folder down to the walk's end are raised, and level 0
// never is. The root gets its own image last. Updates stay off for the whole block, so the tree
// repaints once at the end.
void TreeListView::ShowTreeMarks(MyListFile* list) {
  if (!list || list->NowN <= 0 || !list->treeNodes) return;
  const TreeNode root = list->GetTreeNode(0);
  if (!root) return;
  const CompareState c = list->Compared;
  const bool fromFolder = list->LFState == Origin::kFolder;
  // Every node below the root lies above some file, so setting them all is
  // the same as setting upwards from every folder.
  treeView->setUpdatesEnabled(false);
  {
    const FolderTreeModel::ImageChanges changes(*treeModel_);
    const int plain = treeimage::PlainFolder(c);
    for (TreeNode n : treeModel_->NodesBelowRoot(root)) treeModel_->SetImage(n, plain);
    const std::vector<FolderVerdict> verdicts = FolderVerdicts(*list);
    const int minLevel = c == CompareState::kCompared ? std::max(list->compareNodeLevel, 1) : 1;
    for (size_t id = 1; id < verdicts.size(); ++id) {
      const int image = treeimage::RaisedFolder(c, verdicts[id]);
      if (image >= 0) RaiseToRoot(list->GetTreeNode(static_cast<int>(id)), image, minLevel);
    }
    const int rootImage = treeimage::MarkedRoot(c, fromFolder);
    if (rootImage >= 0) treeModel_->SetImage(root, rootImage);
  }
  treeView->setUpdatesEnabled(true);
}

Rc TreeListView::DeleteList(MyListFile* list) {
  // Only the current list can be deleted here; another list gets kTableMismatch even if it has
  // nodes.
  if (list != currentLF) return Rc::kTableMismatch;
  // The nodes go here; the collection destroys the list it owns.
  return DetachList() ? Rc::kOk : Rc::kNoList;
}

// The nodes are removed before currentLF is cleared. The model is emptied only when it shows this
// very list, so a table showing another list is left as it is.
MyListFile* TreeListView::DetachList() {
  MyListFile* list = currentLF;
  if (!list) return nullptr;
  RemoveTree(list);
  currentLF = nullptr;
  // The rows would show records of a list that may be destroyed next.
  if (model_->List() == list) model_->Clear();
  shownPositions_.clear();
  return list;
}

void TreeListView::RemoveTree(MyListFile* list) {
  // A maxTreeNode of 0 or less means the list never had a tree, and there is nothing to remove.
  if (!list || !list->treeNodes || list->maxTreeNode <= 0) return;
  treeModel_->RemoveList(list->GetTreeNode(0));
  list->ClearTreeNodes();
}

// The folder is walked segment by segment. Example: level 3, folder "A\B\" goes from the
// base-folder node to child A, then to its child B. If B is gone, A stays selected. Level 1 has an
// empty folder and stops at the base node; level 0 selects the root. Names are compared as bytes.
// ShowList comes after SelectNode because the range it shows comes from the selected node.
void TreeListView::ShowRebuiltList(MyListFile* list, TreeNode oldRoot, int level, const std::string& folder) {
  const QModelIndex root = treeModel_->IndexOf(treeModel_->ReplaceList(oldRoot, *list));
  QModelIndex node = root;
  if (level >= 1) {
    // Down from the base-folder node, name by name, as far as the folders
    // are still there.
    node = treeModel_->index(0, 0, root);
    for (std::string_view rest = folder; node.isValid();) {
      const int end = FindChar(rest, '\\');
      if (end < 0) break;
      const std::string_view name = rest.substr(0, static_cast<size_t>(end));
      rest.remove_prefix(static_cast<size_t>(end) + 1);
      QModelIndex child;
      for (int row = 0; row < treeModel_->rowCount(node) && !child.isValid(); ++row) {
        const QModelIndex candidate = treeModel_->index(row, 0, node);
        if (treeModel_->Name(FolderTreeModel::NodeOf(candidate)) == name) child = candidate;
      }
      if (!child.isValid()) break;
      node = child;
    }
  }
  treeView->expand(root);
  SelectNode(FolderTreeModel::NodeOf(node));
  ShowList(list);
  ShowTreeMarks(list);
}

void TreeListView::AttachList(MyListFile* list) {
  // A list without records has no tree; it is still shown.
  (void)BuildTree(list);
  ShowList(list);
  ShowTreeMarks(list);
}

Rc TreeListView::CurrentListName(std::string& name) const {
  if (!currentLF) return Rc::kNoList;
  name = currentLF->LFName;
  return Rc::kOk;
}

Rc TreeListView::RenameCurrentList(const std::string& name) {
  if (!currentLF) return Rc::kNoList;
  currentLF->LFName = ListFile::CutText(name);
  // The root's text is set from the stored, cut name, so the tree and LFName always agree.
  treeModel_->SetRootName(currentLF->GetTreeNode(0), currentLF->LFName);
  return Rc::kOk;
}

// Menu items are checked for null because a pane may not have all of them. The duplicate actions
// are left to UpdateDuplicateActions, which follows the selected row.
void TreeListView::EnableCommands(bool comparePossible, bool mayOpen) {
  btnCompare->setEnabled(comparePossible);
  btnOpen->setEnabled(mayOpen);
  if (miOpen) miOpen->setEnabled(mayOpen);
  const bool has = currentLF != nullptr;
  for (QToolButton* button : {btnSave, btnAll, btnDup3, btnDup2}) button->setEnabled(has);
  for (QAction* item : {miSave, miSaveEx, miDisplayAll, miFind3, miFind2, miMoveTree}) {
    if (item) item->setEnabled(has);
  }
  if (miDisplayAll) miDisplayAll->setChecked(lvFldON != 0);
  UpdateDuplicateActions();
  // The toggle button flips itself on a click; a click the busy lock turned
  // away must not leave it telling another mode than the table shows.
  btnAll->setChecked(lvFldON != 0);
}

// Unlike EnableCommands this also switches off the trash and link items, so nothing stays usable
// while the lists are busy.
void TreeListView::DisableCommands() {
  for (QToolButton* button : {btnCompare, btnOpen, btnSave, btnAll, btnDup3, btnDup2}) button->setEnabled(false);
  for (QAction* item : {miOpen, miSave, miSaveEx, miDisplayAll, miFind3, miFind2, miMoveTree, miTrash, miLink,
                        miListTrash, miListLink}) {
    if (item) item->setEnabled(false);
  }
}

void TreeListView::TreePopup(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton || !treeView->indexAt(QPoint(x, y)).isValid()) return;
  if (miProperty) {
    // A null dialog counts as not shown, so the item stays enabled unless both exist and are
    // visible.
    const bool bothShown = property1 && property2 && property1->isVisible() && property2->isVisible();
    miProperty->setEnabled(!bothShown);
  }
  // The click is in viewport coordinates; mapToGlobal turns it into the screen position the menu
  // needs.
  if (popupTree) popupTree->popup(treeView->viewport()->mapToGlobal(QPoint(x, y)));
}

void TreeListView::ShowStatus(const QString& text) {
  if (statusBar) statusBar->ShowStatus(text);
}

void TreeListView::ShowInfo(const QString& text) {
  if (statusBar) statusBar->ShowInfo(text);
}

// One "name<TAB>value" line per field; the folder is converted from its internal form to UTF-8 for
// display.
std::string TreeListView::StatusText() const {
  std::string text = "workingDirSD:\t" + CodePage::InternalPathToUtf8(workingDirSD);
  text += "\ncurrentLF:\t" + (currentLF ? std::to_string(currentLF->Index) : std::string("none"));
  text += "\nlvFldON:\t" + std::to_string(lvFldON);
  text += "\nlvMaxRow:\t" + std::to_string(lvMaxRow);
  text += "\nlfStart:\t" + std::to_string(lfStart);
  text += "\nlfNowStart:\t" + std::to_string(lfNowStart);
  text += "\nlfNowEnd:\t" + std::to_string(lfNowEnd);
  text += "\nlfEnd:\t" + std::to_string(lfEnd);
  return text;
}
