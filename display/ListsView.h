// The collection's lists as the status viewer and tests read them: the
// loaded lists by slot, read-only. A view is valid until the collection
// next changes its slots.
#pragma once

#include <memory>
#include <string>

#include "MyListFile.h"

class ListsView {
 public:
  ListsView(const std::unique_ptr<MyListFile>* lists, int count, int capacity)
      : slots_(lists), count_(count), capacity_(capacity) {}

  // The slots in use, from 0 on.
  int Count() const { return count_; }
  // The list in slot, or null (an empty slot, or none of the collection's).
  const MyListFile* List(int slot) const;
  // Slot of the list whose root node is node; -1 none, -2 more than one.
  int FindListByNode(TreeNode node) const;
  // The collection as text for the status viewer, UTF-8.
  std::string StatusText() const;

 private:
  const std::unique_ptr<MyListFile>* slots_;
  int count_;
  int capacity_;
};
