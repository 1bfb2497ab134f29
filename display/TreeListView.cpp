#include "TreeListView.h"

#include <unistd.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <vector>

#include "CodePage.h"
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

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  if (!::getcwd(buffer.data(), buffer.size())) return std::string();
  std::string folder = CodePage::NativePathToInternal(buffer.data());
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

}  // namespace

TreeListView::TreeListView(QTreeWidget* tree, QTreeWidget* list, QToolButton* last, QToolButton* next,
                           QToolButton* prev, QToolButton* first, QToolButton* open, QToolButton* save,
                           QToolButton* all, QToolButton* compare, QToolButton* dup3, QToolButton* dup2,
                           QLabel* fileNum, QLabel* cmp, QLabel* listName, QLabel* readFrom)
    : listView(list),
      treeView(tree),
      treeAnchor(nullptr),
      btnLast(last),
      btnNext(next),
      btnPrev(prev),
      btnFirst(first),
      btnOpen(open),
      btnSave(save),
      btnAll(all),
      btnCompare(compare),
      btnDup3(dup3),
      btnDup2(dup2),
      lblFileNum(fileNum),
      lblCmp(cmp),
      lblListName(listName),
      lblReadFrom(readFrom) {
  workingDirSD = CurrentFolder();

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

  SetColumns(0);
  UpdatePageButtons();
  treeAnchor = treeView->currentItem();
}

void TreeListView::Bind(QMenu* listMenu, QMenu* treeMenu, QAction* copyRel, QAction* copyAbs, QAction* jumpTo,
                        QAction* treeSave, QAction* property, QAction* open, QAction* save, QAction* saveEx,
                        QAction* displayAll, QAction* find3, QAction* find2, QAction* moveTree, StatusPanels* status,
                        TFormProperty* dialog1, TFormProperty* dialog2) {
  popupList = listMenu;
  popupTree = treeMenu;
  miCopyRel = copyRel;
  miCopyAbs = copyAbs;
  miJumpTo = jumpTo;
  miTreeSave = treeSave;
  miProperty = property;
  miOpen = open;
  miSave = save;
  miSaveEx = saveEx;
  miDisplayAll = displayAll;
  miFind3 = find3;
  miFind2 = find2;
  miMoveTree = moveTree;
  statusBar = status;
  property1 = dialog1;
  property2 = dialog2;
  if (miDisplayAll) miDisplayAll->setCheckable(true);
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
    auto* child = new QTreeWidgetItem(node);
    SetItemText(child, 0, path.substr(0, static_cast<size_t>(end)));
    SetNodeImage(child, treeimage::kFolder);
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
  SetNodeImage(root, list->LFState == 2 ? treeimage::kRootFolder : treeimage::kRootFile);
  try {
    list->SetTreeNode(0, root);
    auto* base = new QTreeWidgetItem(root);
    SetItemText(base, 0, list->LFName);
    SetNodeImage(base, treeimage::kFolder);

    std::string_view prev = list->RecordAt(0, 2)->Folder();
    QTreeWidgetItem* node = AddFolderPath(base, prev);
    list->SetTreeNode(1, node);
    int prevSeparators = CountChar(prev, '\\');
    const int32_t* ids = list->treeIDs.get();
    for (int i = 1; i < list->NowN; ++i) {
      if (ids[i - 1] == ids[i]) continue;
      const std::string_view cur = list->RecordAt(i, 2)->Folder();
      const size_t branch = CommonBranch(prev, cur);
      const int curSeparators = CountChar(cur, '\\');
      const int up = prevSeparators + CountChar(cur.substr(branch), '\\') - curSeparators;
      for (int k = 0; k < up && node->parent(); ++k) node = node->parent();
      node = AddFolderPath(node, cur.substr(branch));
      list->SetTreeNode(ids[i], node);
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

int TreeListView::RangeOfFolder(MyListFile* list, int& start, int& end) const {
  start = -1;
  end = -2;
  if (!list) return 0;
  if (lvFldON) {
    start = 0;
    end = list->NowN - 1;
    return 0;
  }
  std::string path;
  const int level = GetSelectedFolder(path);
  if (level >= 1) list->GetSameDirTreeRange(path, start, end);
  return level;
}

void TreeListView::ShowList(MyListFile* list) {
  if (!list) {
    lfStart = lfNowStart = -1;
    lfNowEnd = lfEnd = -2;
    currentLF = nullptr;
    ++fillGeneration_;  // a fill still running for the old list stops
    listView->clear();
  } else {
    int start = -1;
    int end = -2;
    RangeOfFolder(list, start, end);
    lfStart = start;
    lfEnd = end;
    lfNowStart = start;
    lfNowEnd = (end - start + 1 < lvMaxRow) ? end : start + lvMaxRow - 1;
    currentLF = list;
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

void TreeListView::ShowTreeMarks(MyListFile* list) {
  if (!list || list->NowN <= 0 || !list->treeNodes) return;
  QTreeWidgetItem* root = list->GetTreeNode(0);
  if (!root) return;
  const int c = list->Compared;
  treeView->setUpdatesEnabled(false);

  // Every node below the root lies above some file, so resetting the whole
  // subtree is the same as resetting upwards from every folder.
  const int plain = c == 4 ? treeimage::kFolderNoDup3 : c == 5 ? treeimage::kFolderNoDup2 : treeimage::kFolder;
  std::vector<QTreeWidgetItem*> stack;
  for (int k = 0; k < root->childCount(); ++k) stack.push_back(root->child(k));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    SetNodeImage(n, plain);
    for (int k = 0; k < n->childCount(); ++k) stack.push_back(n->child(k));
  }

  const int32_t* ids = list->treeIDs.get();
  if (c == 3) {
    const int minLevel = std::max(list->compareNodeLevel, 1);
    for (int i = 0; i < list->NowN;) {
      const int32_t id = ids[i];
      int m = 0;
      for (; i < list->NowN && ids[i] == id; ++i) {
        const int state = list->RecordAt(i, 2)->state;
        if (m == 0 && state > 0) m = 1;
        if (m == 1 && state < mark::kSame) m = 2;
      }
      if (m == 1)
        RaiseToRoot(list->GetTreeNode(id), treeimage::kFolderAllMatch, minLevel);
      else if (m == 2)
        RaiseToRoot(list->GetTreeNode(id), treeimage::kFolderMismatch, minLevel);
    }
    SetNodeImage(root, list->LFState == 2 ? treeimage::kRootFolderCompared : treeimage::kRootFileCompared);
  } else if (c == 4 || c == 5) {
    const int flagged = c == 4 ? treeimage::kFolderDup3 : treeimage::kFolderDup2;
    for (int i = 0; i < list->NowN;) {
      const int32_t id = ids[i];
      bool duplicate = false;
      for (; i < list->NowN && ids[i] == id; ++i) duplicate = duplicate || list->RecordAt(i, 2)->state > 6;
      if (duplicate) RaiseToRoot(list->GetTreeNode(id), flagged, 1);
    }
    if (c == 4)
      SetNodeImage(root, list->LFState == 2 ? treeimage::kRootFolderDup3 : treeimage::kRootFileDup3);
    else
      SetNodeImage(root, list->LFState == 2 ? treeimage::kRootFolderDup2 : treeimage::kRootFileDup2);
  }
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
  ++fillGeneration_;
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
