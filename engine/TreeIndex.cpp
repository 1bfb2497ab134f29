// The folder index: View::kFolders and View::kCompare in folder order and one folder id per
// position of View::kFolders, so that a folder, or a folder with everything below
// it, is one contiguous range of View::kFolders.
#include "ListFile.h"

#include <algorithm>

#include "CodePage.h"

namespace {

[[noreturn]] void RaiseNoTree() {
  throw XListFile("GetSameDirTreeRange", "no tree_e array", 2);
}

inline unsigned char FoldAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// True when folder begins with prefix, a-z folded. A double-byte character
// is matched exactly: its second byte may lie in a-z and folding it would
// match a different character.
bool FolderStartsWith(std::string_view folder, std::string_view prefix) {
  if (folder.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    unsigned char p = static_cast<unsigned char>(prefix[i]);
    unsigned char f = static_cast<unsigned char>(folder[i]);
    if (CodePage::IsLeadByte(p) && i + 1 < prefix.size()) {
      if (f != p || folder[i + 1] != prefix[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(f) != FoldAscii(p)) return false;
  }
  return true;
}

}  // namespace

namespace {

Rc CanIndex(const ListFile& list) {
  if (list.LFState == Origin::kNone) return Rc::kNoData;
  if (list.treeIDs || list.views[View::kFolders] || list.views[View::kCompare]) return Rc::kIndexExists;
  return Rc::kOk;
}

// View::kFolders in folder order.
void OrderFolders(ListFile& list) {
  int32_t n = list.NowN;
  list.views[View::kFolders].reset(new FileData*[n > 0 ? n : 1]);
  std::copy(list.views[View::kAsRead].get(), list.views[View::kAsRead].get() + n, list.views[View::kFolders].get());
  if (n > 0) (void)list.Sort(SortKey::kFolderNameExt, View::kFolders, 0, n - 1);
}

// View::kCompare and the folder ids, made after the sort, whose keys are the
// biggest block of an index.
void FinishIndex(ListFile& list) {
  int32_t n = list.NowN;
  // Every cell is written below (a list without records has one, unread).
  list.treeIDs.reset(new int32_t[n > 0 ? n : 1]);
  list.views[View::kCompare].reset(new FileData*[n > 0 ? n : 1]);
  if (n == 0) return;  // nothing to order; callers never index an empty list
  // View::kCompare gets the same folder order; copying it halves the cost of a
  // second sort of the whole list.
  std::copy(list.views[View::kFolders].get(), list.views[View::kFolders].get() + n, list.views[View::kCompare].get());
  list.sortKey[View::kCompare] = SortKey::kFolderNameExt;
  list.sortStart[View::kCompare] = 0;
  list.sortEnd[View::kCompare] = n - 1;
  FileData** v = list.views[View::kFolders].get();
  list.treeIDs[0] = 1;
  // Folders that differ only in letter case are two folders, each one run
  // of the folder order.
  for (int32_t i = 1; i < n; ++i) {
    bool newFolder = !SameText(v[i - 1]->Folder(), v[i]->Folder());
    list.treeIDs[i] = list.treeIDs[i - 1] + (newFolder ? 1 : 0);
  }
}

}  // namespace

Rc ListFile::BuildTreeIndex() {
  return BuildTreeIndexes({this});
}

Rc BuildTreeIndexes(const std::vector<ListFile*>& lists) {
  for (const ListFile* list : lists)
    if (Rc r = CanIndex(*list); r != Rc::kOk) return r;
  for (ListFile* list : lists) OrderFolders(*list);
  for (ListFile* list : lists) FinishIndex(*list);
  return Rc::kOk;
}

int32_t ListFile::GetTreeID(int pos) const {
  if (!views[View::kFolders] || !treeIDs || pos < 0 || pos >= NowN)
    throw XListFile("GetTreeID", "Index out of range", pos);
  return treeIDs[pos];
}

void ListFile::GetSameDirTreeRange(std::string_view folder, int& first, int& last) const {
  first = -1;
  last = -2;
  if (!views[View::kFolders] || !treeIDs) RaiseNoTree();
  FileData** v = views[View::kFolders].get();
  // The folders equal to folder without regard to case stand together; the
  // one spelled exactly so wins, else the only one there is.
  int32_t i = 0;
  while (i < NowN && CompareText(folder, v[i]->Folder()) > 0) ++i;
  int spellings = 0;
  for (int32_t k = i; k < NowN && CompareText(folder, v[k]->Folder()) == 0; ++k) {
    int32_t end = k;
    while (end + 1 < NowN && treeIDs[end + 1] == treeIDs[k]) ++end;
    const bool exact = v[k]->Folder() == folder;
    if (exact || spellings++ == 0) first = k, last = end;
    if (exact) return;
    k = end;
  }
  if (spellings > 1) first = -1, last = -2;
}

void ListFile::GetSubTreeRange(std::string_view prefix, int& first, int& last) const {
  bool mixed = false;
  GetSubTreeRange(prefix, first, last, mixed);
}

void ListFile::GetSubTreeRange(std::string_view prefix, int& first, int& last, bool& mixed) const {
  first = -1;
  last = -2;
  mixed = false;
  if (!views[View::kFolders] || !treeIDs) RaiseNoTree();
  FileData** v = views[View::kFolders].get();
  int32_t previousId = 0;
  // Each folder is tested at its first position; its other positions
  // follow that verdict. Folders beginning with prefix up to letter case
  // form one block; within it, the folders beginning with prefix exactly
  // are the range, or, when none does, the block if it has one spelling.
  int exactFirst = -1, exactLast = -2;
  bool exact = false;
  std::string_view spelling;
  for (int32_t i = 0; i < NowN; ++i) {
    if (treeIDs[i] == previousId) {
      if (first != -1) last = i;
      if (exact) exactLast = i;
      continue;
    }
    previousId = treeIDs[i];
    std::string_view folder = v[i]->Folder();
    if (FolderStartsWith(folder, prefix)) {
      if (first == -1) first = i, spelling = folder.substr(0, prefix.size());
      last = i;
      mixed = mixed || folder.substr(0, prefix.size()) != spelling;
      exact = folder.substr(0, prefix.size()) == prefix;
      if (exact) {
        if (exactFirst == -1) exactFirst = i;
        exactLast = i;
      }
    } else if (first != -1) {
      break;
    }
  }
  if (!mixed) return;
  first = exactFirst;
  last = exactLast;
}
