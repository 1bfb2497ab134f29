// A list as the screen knows it: a ListFile in one slot of the collection,
// shown in one pane. It adds the binding between folder ids and the nodes of
// the pane's folder tree (by key, FolderTreeModel), the "modified" state read before the program closes, and
// the tree level from which the last comparison was started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "FileFailure.h"
#include "ListFile.h"
#include "ListFormats.h"
#include "MakeList.h"

// A node of a pane's folder tree (FolderTreeModel): its list's tree in the
// high half, the node's number in the low half; 0 names no node.
using TreeNode = uint64_t;

class MyListFile : public ListFile {
 public:
  // The text of the exception raised for a tree-node index out of range.
  static constexpr const char* kWrongIndex = "[MyListFile::SetTreeNode:wrong index]";

  int32_t modified = 0;  // 1 while the list holds data that is in no file
  // Entry 0: the root node; entry k >= 1: the node of folder id k.
  std::unique_ptr<TreeNode[]> treeNodes;
  int32_t maxTreeNode = -1;      // entries of treeNodes
  int32_t compareNodeLevel = 1;  // tree level selected when the last comparison started

  explicit MyListFile(int32_t slot);
  ~MyListFile() override;

  // Require 0 <= index < maxTreeNode, else throw std::runtime_error(kWrongIndex).
  // Without data (Origin::kNone) the setter does nothing and the getter
  // returns 0 (no node).
  void SetTreeNode(int index, TreeNode node);
  TreeNode GetTreeNode(int index) const;
  // Forgets every node (the tree has removed them).
  void ClearTreeNodes();

  // Reads path (internal) in the format chosen by the open kind (kOther
  // reads a list table and, when the file is not one (kBadFormat), an old
  // list file), builds the folder index and the node table; modified := 0.
  // Returns kOk or a result code.
  Rc ReadListByKind(const std::string& path, const std::string& name, OpenKind kind, const Progress& progress);
  // Makes the list as MakeList (MakeList.h) does, with the folder index and
  // the node table built as soon as the walk found files; modified := 1.
  MadeList Make(const MakeListOptions& options, MakeListCalls calls);
  // Takes the records gone names out of the list (files that left the
  // disk), makes the folder index and the node table anew (the pane's tree
  // is to be built again) and counts the list as changed. Returns the
  // number taken out.
  int32_t TakeOut(const std::function<bool(const FileData&)>& gone);
  // Writes the list (path internal); modified := 0 on success. Returns kOk,
  // kCannotWrite (exists and overwrite 0, or cannot be written) or kBadArgument.
  // failure (when given) says why a write failed (FileFailure.h).
  Rc WriteList(const std::string& path, int format, int overwrite, FileFailure* failure = nullptr);

  // The list as text for the status viewer, UTF-8 for people.
  std::string StatusText() const;

 private:
  // After a fill that returned filled: the folder index and the node table,
  // then modified := modifiedAfter. Returns the first failure.
  Rc FinishFill(Rc filled, int modifiedAfter);
};
