/*
 * Reads the collection's slot array through a pointer it borrows and never owns. It does bounded
 * slot lookup, a search by root tree node and the status text.
 */
#include "ListsView.h"

#include "CodePage.h"

const MyListFile* ListsView::List(int slot) const {
  return slot >= 0 && slot < count_ ? slots_[slot].get() : nullptr;
}

int ListsView::FindListByNode(TreeNode node) const {
  int found = -1;
  for (int i = 0; i < count_; ++i) {
    const MyListFile* list = slots_[i].get();
    // A slot matches only if its list has a node table whose entry 0 equals node. Node 0 never
    // matches, and a second match returns -2 at once.
    if (!list || list->maxTreeNode <= 0 || list->GetTreeNode(0) != node || !node) continue;
    if (found >= 0) return -2;
    found = i;
  }
  return found;
}

std::string ListsView::StatusText() const {
  std::string text = "lfNowN:\t" + std::to_string(count_) + "\nlfDatN:\t" + std::to_string(capacity_);
  for (int i = 0; i < count_; ++i) {
    text += "\nmylf_" + std::to_string(i) + ":\t" + (slots_[i] ? CodePage::InternalToUtf8(slots_[i]->LFName) : "");
  }
  return text;
}
