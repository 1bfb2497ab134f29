/*
 * Builds one tree per list from the list's records in folder order and serves all the trees as one
 * Qt item model, whose top-level rows are the lists' roots. Each tree gets a serial number. A
 * TreeNode key carries that serial in its upper 32 bits together with a node number, and each
 * QModelIndex stores such a key as its internal id. After building, a node bound to a folder id is
 * numbered by that id, and SetTreeNode gives the list each folder's key. Image changes can be held
 * while an ImageChanges object lives, then announced as one range per parent.
 */
#include "FolderTreeModel.h"

#include <algorithm>
#include <stdexcept>

#include "CodePage.h"
#include "ListKinds.h"
#include "QtText.h"
#include "TextHelpers.h"
#include "TreeImages.h"

namespace {

// Length of the common beginning of prev and cur up to and including its
// last separator; a double-byte character counts only when both its bytes
// agree, and its second byte is never a separator.
size_t CommonBranch(std::string_view prev, std::string_view cur) {
  const size_t shorter = std::min(prev.size(), cur.size());
  size_t branch = 0;
  size_t i = 0;
  while (i < shorter) {
    const unsigned char c = static_cast<unsigned char>(prev[i]);
    // A lead byte is compared together with its trail byte, and the pair is skipped without a
    // separator check. A lead byte at the end of prev is compared as a single byte.
    if (CodePage::IsLeadByte(c) && i + 1 < prev.size()) {
      if (i + 1 >= shorter || prev[i] != cur[i] || prev[i + 1] != cur[i + 1]) break;
      i += 2;
      continue;
    }
    if (prev[i] != cur[i]) break;
    // branch only moves at a separator, so a match that ends inside a name counts back to the last
    // separator. For example, "A\B\C\" and "A\B\D\" give 4, while "A\Bx\" and "A\By\" give 2.
    if (c == '\\') branch = i + 1;
    ++i;
  }
  return branch;
}

}  // namespace

// Builds one list's tree in the order of the folder walk, numbering nodes
// as they come, and renumbers them at the end so that a folder's node
// number is its folder id.
class FolderTreeModel::Builder {
 public:
  Builder(Tree& tree, MyListFile& list) : tree_(tree), list_(list) {}

  void Build() {
    // Node numbers below folderIds are kept for folder ids; Renumber places every other node above
    // them.
    tree_.folderIds = list_.maxTreeNode;
    tree_.rootName = list_.LFName;
    made_.emplace_back();  // the root
    // Node 0 is the root. The next line adds a base-folder node under it, and all folder paths
    // hang below that node.
    made_[0].image = list_.LFState == Origin::kFolder ? treeimage::kRootFolder : treeimage::kRootFile;
    const int32_t base = Add(0, list_.LFName);

    std::string_view prev = list_.RecordAt(0, View::kFolders)->Folder();
    int32_t node = AddFolderPath(base, prev);
    Bind(1, node);
    int prevSeparators = CountChar(prev, '\\');
    const int32_t* ids = list_.treeIDs.get();
    for (int i = 1; i < list_.NowN; ++i) {
      // Records of one folder share a tree id and come one after another, so only a change of id
      // starts a new folder.
      if (ids[i - 1] == ids[i]) continue;
      const std::string_view cur = list_.RecordAt(i, View::kFolders)->Folder();
      const size_t branch = CommonBranch(prev, cur);
      const int curSeparators = CountChar(cur, '\\');
      // This equals the separators in prev minus those in the common branch, which is the number
      // of levels to climb from prev's deepest node. For example, prev "A\B\C\" and cur "A\D\"
      // share "A\", so up is 2: the walk climbs from C to A, then adds D. The climb stops at the
      // root.
      const int up = prevSeparators + CountChar(cur.substr(branch), '\\') - curSeparators;
      for (int k = 0; k < up && made_[static_cast<size_t>(node)].parent >= 0; ++k)
        node = made_[static_cast<size_t>(node)].parent;
      node = AddFolderPath(node, cur.substr(branch));
      Bind(ids[i], node);
      prev = cur;
      prevSeparators = curSeparators;
    }
    Renumber();
  }

 private:
  int32_t Add(int32_t parent, std::string_view name) {
    Node child;
    child.parent = parent;
    // A child's row is its index among its parent's children at the moment it is added.
    child.row = static_cast<int32_t>(made_[static_cast<size_t>(parent)].children.size());
    // Names are stored end to end in one string per tree; a node keeps only its offset and length.
    child.nameStart = static_cast<uint32_t>(tree_.names.size());
    child.nameLength = static_cast<uint32_t>(name.size());
    child.image = treeimage::kFolder;
    tree_.names.append(name);
    const auto number = static_cast<int32_t>(made_.size());
    made_[static_cast<size_t>(parent)].children.push_back(number);
    made_.push_back(std::move(child));
    return number;
  }

  // One node per component of path (each ending in '\'; text after the
  // last one is ignored) below parent; the last one added, or parent.
  int32_t AddFolderPath(int32_t parent, std::string_view path) {
    int32_t node = parent;
    while (true) {
      const int end = FindChar(path, '\\');
      if (end < 0) return node;
      const std::string_view name = path.substr(0, static_cast<size_t>(end));
      const int32_t met = MetChild(node, name);
      // A child met before is reused, so "A\B\" after "A\" adds only B.
      node = met >= 0 ? met : Add(node, name);
      path.remove_prefix(static_cast<size_t>(end) + 1);
    }
  }

  // The child of parent named name when the walk made it before. Folders
  // differing only in case (Dir\, dir\) come one after the other in folder
  // order, both before Dir\sub\, so Dir can be met again; it is then among
  // the last children, which share its name up to case. -1 when not made.
  int32_t MetChild(int32_t parent, std::string_view name) const {
    const std::vector<int32_t>& children = made_[static_cast<size_t>(parent)].children;
    for (auto k = children.rbegin(); k != children.rend(); ++k) {
      const Node& child = made_[static_cast<size_t>(*k)];
      const std::string_view text(tree_.names.data() + child.nameStart, child.nameLength);
      if (text == name) return *k;
      // The scan runs from the last child and ends at the first child that CompareText finds
      // different.
      if (CompareText(text, name) != 0) break;
    }
    return -1;
  }

  void Bind(int32_t id, int32_t node) {
    // A throw leaves the tree half built. InsertList then clears the list's tree nodes and
    // rethrows without touching the model.
    if (id < 0 || id >= tree_.folderIds) throw std::runtime_error(MyListFile::kWrongIndex);
    binds_.emplace_back(id, node);
  }

  void Renumber() {
    std::vector<int32_t> number(made_.size(), -1);
    number[0] = 0;
    for (const auto& [id, node] : binds_) {
      // When several folder ids are bound to one node, the first binding gives its number.
      // SetTreeNode still gives every one of those ids that node's key.
      if (number[static_cast<size_t>(node)] < 0) number[static_cast<size_t>(node)] = id;
    }
    // For example, take folderIds 5 with made node 2 bound to id 1 and made node 4 bound to id 3.
    // Made nodes 0, 2 and 4 get 0, 1 and 3; made nodes 1, 3, 5 and 6 get 5, 6, 7 and 8; numbers 2
    // and 4 stay empty entries.
    int32_t next = std::max(tree_.folderIds, 1);
    for (int32_t& n : number) {
      if (n < 0) n = next++;
    }
    // Sized to the highest number plus one, so folder ids that are never bound leave default
    // entries among the real nodes.
    tree_.nodes.resize(static_cast<size_t>(next));
    for (size_t p = 0; p < made_.size(); ++p) {
      Node& node = made_[p];
      if (node.parent >= 0) node.parent = number[static_cast<size_t>(node.parent)];
      for (int32_t& child : node.children) child = number[static_cast<size_t>(child)];
      tree_.nodes[static_cast<size_t>(number[p])] = std::move(node);
    }
    // Folder id 0 is given the root's key.
    list_.SetTreeNode(0, Key(tree_, 0));
    for (const auto& [id, node] : binds_) list_.SetTreeNode(id, Key(tree_, number[static_cast<size_t>(node)]));
  }

  Tree& tree_;
  MyListFile& list_;
  std::vector<Node> made_;
  std::vector<std::pair<int32_t, int32_t>> binds_;  // folder id, node as made
};

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

FolderTreeModel::~FolderTreeModel() = default;

TreeNode FolderTreeModel::AddList(MyListFile& list) {
  return InsertList(list, static_cast<int>(trees_.size()));
}

TreeNode FolderTreeModel::ReplaceList(TreeNode old, MyListFile& list) {
  const int row = RootRow(old);
  // An old key that matches no tree appends the new list instead of replacing one.
  if (row < 0) return AddList(list);
  RemoveList(old);
  return InsertList(list, row);
}

TreeNode FolderTreeModel::InsertList(MyListFile& list, int row) {
  auto tree = std::make_unique<Tree>();
  tree->serial = nextSerial_++;
  try {
    // The tree is built before beginInsertRows, so a failed build leaves the model's rows
    // unchanged.
    Builder(*tree, list).Build();
  } catch (...) {
    list.ClearTreeNodes();
    throw;
  }
  beginInsertRows(QModelIndex(), row, row);
  const auto at = trees_.insert(trees_.begin() + row, std::move(tree));
  endInsertRows();
  return Key(**at, 0);
}

void FolderTreeModel::RemoveList(TreeNode node) {
  const int row = RootRow(node);
  if (row < 0) return;
  beginRemoveRows(QModelIndex(), row, row);
  trees_.erase(trees_.begin() + row);
  endRemoveRows();
}

int FolderTreeModel::RootRow(TreeNode node) const {
  // A linear search by the serial held in the key's upper 32 bits.
  const auto serial = static_cast<uint32_t>(node >> 32);
  for (size_t row = 0; row < trees_.size(); ++row) {
    if (trees_[row]->serial == serial) return static_cast<int>(row);
  }
  return -1;
}

const FolderTreeModel::Tree* FolderTreeModel::TreeOf(TreeNode node) const {
  const int row = RootRow(node);
  return row < 0 ? nullptr : trees_[static_cast<size_t>(row)].get();
}

const FolderTreeModel::Node* FolderTreeModel::NodeAt(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  const int32_t number = Number(node);
  if (!tree || number < 0 || static_cast<size_t>(number) >= tree->nodes.size()) return nullptr;
  const Node* entry = &tree->nodes[static_cast<size_t>(number)];
  // A folder id the walk never met leaves an empty entry, not a node.
  return number == 0 || entry->parent >= 0 ? entry : nullptr;
}

QModelIndex FolderTreeModel::IndexOf(const Tree& tree, int32_t number) const {
  const Node& node = tree.nodes[static_cast<size_t>(number)];
  // A root's row is its tree's place in trees_, which shifts as lists are inserted and removed.
  // Other nodes keep the row they got when they were made.
  const int row = node.parent < 0 ? RootRow(Key(tree, 0)) : node.row;
  return createIndex(row, 0, static_cast<quintptr>(Key(tree, number)));
}

QModelIndex FolderTreeModel::IndexOf(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  return tree && NodeAt(node) ? IndexOf(*tree, Number(node)) : QModelIndex();
}

int FolderTreeModel::Level(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  const Node* n = NodeAt(node);
  if (!n) return -1;
  int level = 0;
  // Counts the steps up to the root: the root is level 0, the base-folder node 1, and its children
  // 2.
  for (; n->parent >= 0; n = &tree->nodes[static_cast<size_t>(n->parent)]) ++level;
  return level;
}

int FolderTreeModel::Image(TreeNode node) const {
  const Node* n = NodeAt(node);
  return n ? n->image : -1;
}

void FolderTreeModel::SetImage(TreeNode node, int normalIndex) {
  const int row = RootRow(node);
  const int32_t number = Number(node);
  if (row < 0) return;
  std::vector<Node>& nodes = trees_[static_cast<size_t>(row)]->nodes;
  if (!NodeAt(node)) return;
  // An unchanged image emits nothing.
  if (nodes[static_cast<size_t>(number)].image == normalIndex) return;
  nodes[static_cast<size_t>(number)].image = normalIndex;
  const QModelIndex index = IndexOf(node);
  // While an ImageChanges object lives, the index is queued, and the signal comes from that
  // object's destructor.
  if (holdImageChanges_)
    changedImages_.push_back(index);
  else
    emit dataChanged(index, index, {Qt::DecorationRole, kImageRole});
}

FolderTreeModel::ImageChanges::ImageChanges(FolderTreeModel& model) : model_(model) {
  model_.holdImageChanges_ = true;
}

FolderTreeModel::ImageChanges::~ImageChanges() {
  model_.holdImageChanges_ = false;
  std::vector<QModelIndex> changed;
  // The swap empties the queue before announcing, so the model is ready for a new batch.
  changed.swap(model_.changedImages_);
  model_.AnnounceImages(std::move(changed));
}

void FolderTreeModel::AnnounceImages(std::vector<QModelIndex> changed) {
  // Siblings together in row order; one range per parent.
  std::vector<std::pair<TreeNode, QModelIndex>> byParent;
  byParent.reserve(changed.size());
  for (const QModelIndex& index : changed) byParent.emplace_back(Parent(NodeOf(index)), index);
  // Sorting by parent key, then by row, puts siblings side by side. Each parent gets one
  // dataChanged from its first to its last changed row, which also covers unchanged rows in
  // between.
  std::sort(byParent.begin(), byParent.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.row() < b.second.row();
  });
  for (size_t first = 0; first < byParent.size();) {
    size_t last = first;
    while (last + 1 < byParent.size() && byParent[last + 1].first == byParent[first].first) ++last;
    emit dataChanged(byParent[first].second, byParent[last].second, {Qt::DecorationRole, kImageRole});
    first = last + 1;
  }
}

int FolderTreeModel::FolderId(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  const int32_t number = Number(node);
  // Only numbers 1 to folderIds-1 are folder ids; the root and the nodes numbered above them give
  // -1.
  return tree && number >= 1 && number < tree->folderIds ? number : -1;
}

std::string FolderTreeModel::Name(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  const Node* n = NodeAt(node);
  if (!n) return {};
  // The root's name is kept in rootName, which SetRootName can change, not in names.
  if (n->parent < 0) return tree->rootName;
  return tree->names.substr(n->nameStart, n->nameLength);
}

void FolderTreeModel::SetRootName(TreeNode root, std::string_view name) {
  const int row = RootRow(root);
  if (row < 0) return;
  trees_[static_cast<size_t>(row)]->rootName = name;
  const QModelIndex index = createIndex(row, 0, static_cast<quintptr>(RootOf(root)));
  emit dataChanged(index, index, {Qt::DisplayRole});
}

std::string FolderTreeModel::FolderPath(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  const Node* n = NodeAt(node);
  std::vector<const Node*> chain;
  for (; n && n->parent >= 0; n = &tree->nodes[static_cast<size_t>(n->parent)]) chain.push_back(n);
  // The last entry is the base-folder node, which adds nothing.
  std::string path;
  // Walks the chain from the top down and skips the base node. For C under A under the base, the
  // chain is C, A, base and the path is "A\C\"; the base node and the root give an empty path.
  for (size_t k = chain.size(); k-- > 1;) {
    path.append(tree->names, chain[k - 1]->nameStart, chain[k - 1]->nameLength);
    path += '\\';
  }
  return path;
}

std::vector<TreeNode> FolderTreeModel::NodesBelowRoot(TreeNode node) const {
  std::vector<TreeNode> nodes;
  const Tree* tree = TreeOf(node);
  if (!tree) return nodes;
  nodes.reserve(tree->nodes.size());
  // Starts at 1 to leave out the root and skips empty entries (parent < 0); nodes come in number
  // order, not in tree order.
  for (size_t k = 1; k < tree->nodes.size(); ++k) {
    if (tree->nodes[k].parent >= 0) nodes.push_back(Key(*tree, static_cast<int32_t>(k)));
  }
  return nodes;
}

TreeNode FolderTreeModel::Parent(TreeNode node) const {
  const Tree* tree = TreeOf(node);
  const Node* n = NodeAt(node);
  // 0 stands for no parent, both for roots and for unknown keys; parent() turns it into an invalid
  // index.
  return n && n->parent >= 0 ? Key(*tree, n->parent) : 0;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  if (!parent.isValid()) {
    if (static_cast<size_t>(row) >= trees_.size()) return {};
    return createIndex(row, 0, static_cast<quintptr>(Key(*trees_[static_cast<size_t>(row)], 0)));
  }
  const Tree* tree = TreeOf(NodeOf(parent));
  const Node* n = NodeAt(NodeOf(parent));
  if (!n || static_cast<size_t>(row) >= n->children.size()) return {};
  return createIndex(row, 0, static_cast<quintptr>(Key(*tree, n->children[static_cast<size_t>(row)])));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
  const TreeNode up = Parent(NodeOf(child));
  return up ? IndexOf(up) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(trees_.size());
  if (parent.column() != 0) return 0;
  const Node* n = NodeAt(NodeOf(parent));
  return n ? static_cast<int>(n->children.size()) : 0;
}

int FolderTreeModel::columnCount(const QModelIndex& /*parent*/) const {
  return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
  const Node* n = NodeAt(NodeOf(index));
  if (!n) return {};
  switch (role) {
    case Qt::DisplayRole: return QtText::ToDisplay(Name(NodeOf(index)));
    case Qt::DecorationRole: return TreeNodeIcon(n->image);
    // kImageRole gives the raw image index, while DecorationRole gives the icon made from it.
    case kImageRole: return n->image;
    default: return {};
  }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
