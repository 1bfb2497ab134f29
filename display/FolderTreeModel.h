// The folder tree of a pane as a model: one root row per list (in load
// order), below it the list's base-folder node and one node per folder-name
// component. A node is known by a TreeNode key (see MyListFile.h) that is
// also its model index's internal id: the key of a folder that holds files
// carries the list's folder id, so a click finds its records without any
// lookup. Names stay internal bytes; they become display text only in
// data(). The model copies nothing out of the list after building.
#pragma once

#include <QAbstractItemModel>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MyListFile.h"

class FolderTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // data() of this role: the node's normal image index (int).
  static constexpr int kImageRole = Qt::UserRole;

  explicit FolderTreeModel(QObject* parent = nullptr);
  ~FolderTreeModel() override;

  // Adds the list's root node as the last root row, with its base-folder
  // node and folder nodes (from the list's folder order and folder ids),
  // and binds every folder id to its node (MyListFile::SetTreeNode). The
  // list needs records. Returns the root node.
  TreeNode AddList(MyListFile& list);
  // Removes the root row of node's list with everything below it.
  void RemoveList(TreeNode node);
  // The list's tree built anew in place of old's root row (AddList when
  // there is none). Returns the new root node.
  TreeNode ReplaceList(TreeNode old, MyListFile& list);

  QModelIndex IndexOf(TreeNode node) const;
  static TreeNode NodeOf(const QModelIndex& index) { return index.isValid() ? index.internalId() : 0; }
  // The root node of node's list.
  static TreeNode RootOf(TreeNode node) { return node & ~TreeNode{0xffffffff}; }
  // The level of a node (0 for a root node), -1 for none.
  int Level(TreeNode node) const;
  // The normal image index, -1 for none.
  int Image(TreeNode node) const;
  void SetImage(TreeNode node, int normalIndex);
  // While one lives, image changes are held back; when it goes they are
  // announced together, one dataChanged per parent over its changed rows.
  // Marking a tree of 100,000 folders would otherwise send a signal per
  // node, and a view looks each one up among its rows.
  class ImageChanges {
   public:
    explicit ImageChanges(FolderTreeModel& model);
    ~ImageChanges();
    ImageChanges(const ImageChanges&) = delete;
    ImageChanges& operator=(const ImageChanges&) = delete;

   private:
    FolderTreeModel& model_;
  };
  // The folder id whose files lie directly in node, or -1.
  int FolderId(TreeNode node) const;
  // The node's text (internal bytes).
  std::string Name(TreeNode node) const;
  // Sets a root node's text (the base-folder node keeps its own).
  void SetRootName(TreeNode root, std::string_view name);
  // The texts of the nodes from level 2 down to node, each followed by a
  // backslash (empty at levels 0 and 1).
  std::string FolderPath(TreeNode node) const;
  // Every node of node's list below its root, in no set order.
  std::vector<TreeNode> NodesBelowRoot(TreeNode node) const;
  // The parent of a node, 0 for a root node.
  TreeNode Parent(TreeNode node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Node {
    int32_t parent = -1;  // node number; -1 for the root
    int32_t row = 0;      // among the parent's children
    uint32_t nameStart = 0;
    uint32_t nameLength = 0;
    int32_t image = 0;
    std::vector<int32_t> children;
  };
  // One list's nodes. Node 0 is the root, node k (1 <= k < folderIds) the
  // node of folder id k, nodes from folderIds on the folders without files
  // of their own.
  struct Tree {
    uint32_t serial = 0;
    int32_t folderIds = 0;
    std::string rootName;
    std::string names;  // the other nodes' texts, one after another
    std::vector<Node> nodes;
  };
  class Builder;
  // AddList at a root row.
  TreeNode InsertList(MyListFile& list, int row);

  static TreeNode Key(const Tree& tree, int32_t number) { return (TreeNode{tree.serial} << 32) | TreeNode(number); }
  static int32_t Number(TreeNode node) { return static_cast<int32_t>(node & 0xffffffff); }
  // The tree and node of a key, null when it names none.
  const Tree* TreeOf(TreeNode node) const;
  const Node* NodeAt(TreeNode node) const;
  int RootRow(TreeNode node) const;
  QModelIndex IndexOf(const Tree& tree, int32_t number) const;

  // The changed nodes' indexes, announced at once.
  void AnnounceImages(std::vector<QModelIndex> changed);

  std::vector<std::unique_ptr<Tree>> trees_;  // in row order
  bool holdImageChanges_ = false;
  std::vector<QModelIndex> changedImages_;  // held back by an ImageChanges
  // Shared by the panes' models, so that a key names one node of one pane.
  static inline uint32_t nextSerial_ = 1;
};
