#include "TreeListView.h"

#include <unistd.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <vector>

#include "CodePage.h"
#include "CurrentDirectory.h"
#include "FileTableModel.h"
#include "FolderVerdict.h"
#include "ListKinds.h"
#include "MyListFile.h"
#include "PaneText.h"
#include "PropertyUnit.h"
#include "StatusPanels.h"
#include "TextHelpers.h"
#include "TreeImages.h"

using PaneText::ItemText;
using PaneText::SetItemText;
using QtText::U8;

namespace {

// Records node as the node of folder id (also in its item data, so that a
// click finds the folder's records by id).
void BindFolderNode(MyListFile* list, int32_t id, QTreeWidgetItem* node) {
  list->SetTreeNode(id, node);
  node->setData(0, paneRole::kFolderId, id);
}

std::string CurrentFolder() {
  std::string folder = CodePage::NativePathToInternal(CurrentDirectory());
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// Length of the common beginning of prev and cur up to and including its
// last separator; a double-byte character counts only when both its bytes
// agree, and its second byte is never a separator.
size_t CommonBranch(std::string_view prev, std::string_view cur) {
  const size_t shorter = std::min(prev.size(), cur.size());
  size_t branch = 0;
  size_t i = 0;
  while (i < shorter) {
    const unsigned char c = static_cast<unsigned char>(prev[i]);
    if (CodePage::IsLeadByte(c) && i + 1 < prev.size()) {
      if (i + 1 >= shorter || prev[i] != cur[i] || prev[i + 1] != cur[i + 1]) break;
      i += 2;
      continue;
    }
    if (prev[i] != cur[i]) break;
    if (c == '\\') branch = i + 1;
    ++i;
  }
  return branch;
}

// The child of node named name when the walk made it before. Folders
// differing only in case (Dir\, dir\) come one after the other in folder
// order, both before Dir\sub\, so Dir can be met again; it is then among the
// last children, which share its name up to case.
QTreeWidgetItem* MetChild(QTreeWidgetItem* node, std::string_view name) {
  for (int k = node->childCount() - 1; k >= 0; --k) {
    QTreeWidgetItem* child = node->child(k);
    const std::string text = ItemText(child, 0);
    if (text == name) return child;
    if (CompareText(text, name) != 0) break;
  }
  return nullptr;
}

}  // namespace

TreeListView::TreeListView(const PaneControls& controls) : PaneControls(controls) {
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

  treeView->setColumnCount(1);
  treeView->setHeaderHidden(true);
  treeView->setIndentation(19);
  treeView->setIconSize(QSize(16, 16));
  treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  treeView->setSelectionMode(QAbstractItemView::SingleSelection);
  treeView->setUniformRowHeights(true);

  btnAll->setCheckable(true);
  for (QLabel* label : {lblFileNum, lblCmp, lblListName, lblReadFrom}) label->setTextFormat(Qt::PlainText);

  SetColumns(paneMode::kFolder);
  UpdatePageButtons();
  treeAnchor = treeView->currentItem();
  if (miDisplayAll) miDisplayAll->setCheckable(true);
}

TreeListView::~TreeListView() {
  // The table may outlive the pane; it must not ask for records of a list
  // that is about to go.
  if (model_) model_->Clear();
}

int TreeListView::NodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* n = node ? node->parent() : nullptr; n; n = n->parent()) ++level;
  return level;
}

int TreeListView::NodeImage(const QTreeWidgetItem* node) {
  return node ? node->data(0, paneRole::kImage).toInt() : -1;
}

void TreeListView::SetNodeImage(QTreeWidgetItem* node, int normalIndex) {
  if (NodeImage(node) == normalIndex && node->data(0, paneRole::kImage).isValid()) return;
  node->setData(0, paneRole::kImage, normalIndex);
  node->setIcon(0, TreeNodeIcon(normalIndex));
}

QTreeWidgetItem* TreeListView::AddFolderPath(QTreeWidgetItem* parent, std::string_view path) {
  QTreeWidgetItem* node = parent;
  while (true) {
    const int end = FindChar(path, '\\');
    if (end < 0) break;
    const std::string_view name = path.substr(0, static_cast<size_t>(end));
    QTreeWidgetItem* child = MetChild(node, name);
    if (!child) {
      child = new QTreeWidgetItem(node);
      SetItemText(child, 0, name);
      SetNodeImage(child, treeimage::kFolder);
    }
    node = child;
    path.remove_prefix(static_cast<size_t>(end) + 1);
  }
  return node;
}

int TreeListView::BuildTree(MyListFile* list) {
  if (!list || list->NowN <= 0) return rc::kEmptyList;
  ShowStatus(U8("ツリー表示中..."));
  // The list's nodes are built apart from the view and inserted at once:
  // the view then lays them out a single time.
  auto* root = new QTreeWidgetItem();
  SetItemText(root, 0, list->LFName);
  SetNodeImage(root, list->LFState == origin::kFolder ? treeimage::kRootFolder : treeimage::kRootFile);
  try {
    list->SetTreeNode(0, root);
    auto* base = new QTreeWidgetItem(root);
    SetItemText(base, 0, list->LFName);
    SetNodeImage(base, treeimage::kFolder);

    std::string_view prev = list->RecordAt(0, view::kFolders)->Folder();
    QTreeWidgetItem* node = AddFolderPath(base, prev);
    BindFolderNode(list, 1, node);
    int prevSeparators = CountChar(prev, '\\');
    const int32_t* ids = list->treeIDs.get();
    for (int i = 1; i < list->NowN; ++i) {
      if (ids[i - 1] == ids[i]) continue;
      const std::string_view cur = list->RecordAt(i, view::kFolders)->Folder();
      const size_t branch = CommonBranch(prev, cur);
      const int curSeparators = CountChar(cur, '\\');
      const int up = prevSeparators + CountChar(cur.substr(branch), '\\') - curSeparators;
      for (int k = 0; k < up && node->parent(); ++k) node = node->parent();
      node = AddFolderPath(node, cur.substr(branch));
      BindFolderNode(list, ids[i], node);
      prev = cur;
      prevSeparators = curSeparators;
    }
  } catch (...) {
    list->ClearTreeNodes();
    delete root;
    throw;
  }
  treeView->setUpdatesEnabled(false);
  if (treeAnchor && treeAnchor->parent())
    treeAnchor->parent()->addChild(root);
  else
    treeView->addTopLevelItem(root);
  root->setExpanded(true);
  if (root->childCount() > 0) root->child(0)->setExpanded(true);
  treeView->setUpdatesEnabled(true);
  treeView->setCurrentItem(list->GetTreeNode(0));
  ShowStatus(U8("ツリー表示終了"));
  return 0;
}

int TreeListView::GetSelectedFolder(std::string& out) const {
  out.clear();
  const QTreeWidgetItem* selected = treeView->currentItem();
  if (!selected) return 0;
  const int level = NodeLevel(selected);
  std::vector<const QTreeWidgetItem*> chain;
  const QTreeWidgetItem* node = selected;
  for (int l = level; l >= 2; --l, node = node->parent()) chain.push_back(node);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += ItemText(*it, 0);
    out += '\\';
  }
  return level;
}

int TreeListView::ViewInUse() const {
  return lvFldON ? view::kAsRead : view::kFolders;
}

bool TreeListView::DifferencesShown() const {
  return differencesOnly_ && lvFldON && currentLF && currentLF->Compared == compared::kCompared;
}

void TreeListView::SetDifferencesOnly(bool on) {
  if (differencesOnly_ == on) return;
  differencesOnly_ = on;
  if (currentLF) ShowList(currentLF);
}

int TreeListView::RangeOfFolder(MyListFile* list, int& start, int& end) {
  start = -1;
  end = -2;
  shownPositions_.clear();
  if (!list) return 0;
  if (lvFldON) {
    start = 0;
    end = list->NowN - 1;
    if (differencesOnly_ && list->Compared == compared::kCompared) {
      for (int i = 0; i < list->NowN; ++i) {
        if (list->RecordAt(i, view::kAsRead)->state != mark::kSame) shownPositions_.push_back(i);
      }
      end = static_cast<int>(shownPositions_.size()) - 1;
      if (end < 0) start = -1, end = -2;
    }
    return 0;
  }
  const QTreeWidgetItem* node = treeView->currentItem();
  const int level = NodeLevel(node);
  const QVariant id = node ? node->data(0, paneRole::kFolderId) : QVariant();
  if (node && level >= 1 && id.isValid()) FolderRangeOfId(*list, id.toInt(), start, end);
  return node ? level : 0;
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
    lfNowEnd = (end - start + 1 < lvMaxRow) ? end : start + lvMaxRow - 1;
    FillRows(list, lfNowStart, lfNowEnd);
  }
  ShowRowCount();
  ShowLabels();
  UpdatePageButtons();
}

void TreeListView::RaiseToRoot(QTreeWidgetItem* node, int image, int minLevel) {
  int level = NodeLevel(node);
  for (QTreeWidgetItem* n = node; n && level >= minLevel; n = n->parent(), --level) {
    // Everything above a node that already holds this image (or a higher
    // one) was raised by the same walk before.
    if (NodeImage(n) >= image) break;
    SetNodeImage(n, image);
  }
}

void TreeListView::SetFolderImages(MyListFile* list, int image) {
  // Every node below the root lies above some file, so setting the whole
  // subtree is the same as setting upwards from every folder.
  QTreeWidgetItem* root = list->GetTreeNode(0);
  std::vector<QTreeWidgetItem*> stack;
  for (int k = 0; k < root->childCount(); ++k) stack.push_back(root->child(k));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    SetNodeImage(n, image);
    for (int k = 0; k < n->childCount(); ++k) stack.push_back(n->child(k));
  }
}

void TreeListView::ShowTreeMarks(MyListFile* list) {
  if (!list || list->NowN <= 0 || !list->treeNodes) return;
  QTreeWidgetItem* root = list->GetTreeNode(0);
  if (!root) return;
  const int c = list->Compared;
  const bool fromFolder = list->LFState == origin::kFolder;
  treeView->setUpdatesEnabled(false);
  SetFolderImages(list, treeimage::PlainFolder(c));
  const std::vector<FolderVerdict> verdicts = FolderVerdicts(*list);
  const int minLevel = c == compared::kCompared ? std::max(list->compareNodeLevel, 1) : 1;
  for (size_t id = 1; id < verdicts.size(); ++id) {
    const int image = treeimage::RaisedFolder(c, verdicts[id]);
    if (image >= 0) RaiseToRoot(list->GetTreeNode(static_cast<int>(id)), image, minLevel);
  }
  const int rootImage = treeimage::MarkedRoot(c, fromFolder);
  if (rootImage >= 0) SetNodeImage(root, rootImage);
  treeView->setUpdatesEnabled(true);
}

int TreeListView::DeleteList(MyListFile* list) {
  if (list != currentLF) return rc::kTableMismatch;
  // The nodes go here; the collection destroys the list it owns.
  return DetachList() ? 0 : rc::kNoList;
}

MyListFile* TreeListView::DetachList() {
  MyListFile* list = currentLF;
  if (!list) return nullptr;
  delete list->GetTreeNode(0);
  list->ClearTreeNodes();
  currentLF = nullptr;
  // The rows would show records of a list that may be destroyed next.
  if (model_->List() == list) model_->Clear();
  shownPositions_.clear();
  return list;
}

void TreeListView::AttachList(MyListFile* list) {
  BuildTree(list);
  ShowList(list);
  ShowTreeMarks(list);
}

int TreeListView::ListName(std::string& text, int mode) {
  if (mode != 1 && mode != 2) return rc::kBadArgument;
  if (!currentLF) return rc::kNoList;
  if (mode == 1) {
    text = currentLF->LFName;
    return 0;
  }
  currentLF->LFName = ListFile::CutText(text);
  if (QTreeWidgetItem* root = currentLF->GetTreeNode(0)) SetItemText(root, 0, currentLF->LFName);
  return 0;
}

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
  // The toggle button flips itself on a click; a click the busy lock turned
  // away must not leave it telling another mode than the table shows.
  btnAll->setChecked(lvFldON != 0);
}

void TreeListView::DisableCommands() {
  for (QToolButton* button : {btnCompare, btnOpen, btnSave, btnAll, btnDup3, btnDup2}) button->setEnabled(false);
  for (QAction* item : {miOpen, miSave, miSaveEx, miDisplayAll, miFind3, miFind2, miMoveTree}) {
    if (item) item->setEnabled(false);
  }
}

void TreeListView::TreePopup(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton || !treeView->itemAt(x, y)) return;
  if (miProperty) {
    const bool bothShown = property1 && property2 && property1->isVisible() && property2->isVisible();
    miProperty->setEnabled(!bothShown);
  }
  if (popupTree) popupTree->popup(treeView->viewport()->mapToGlobal(QPoint(x, y)));
}

void TreeListView::ShowStatus(const QString& text) {
  if (statusBar) statusBar->ShowStatus(text);
}

void TreeListView::ShowInfo(const QString& text) {
  if (statusBar) statusBar->ShowInfo(text);
}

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
