/*
 * Merges the lists made from several root folders into one list. MergeRoots copies each list's
 * as-read records through AppendRecordCopy, which carries data, identity and link mark. It also
 * notes each copy's root in rootOfSerial. Full native paths are collected only when roots overlap,
 * so a file reached twice is kept under the earlier root.
 */
#include "SearchRoots.h"

#include <algorithm>
#include <unordered_set>

#include "CodePage.h"

namespace {

// A trailing '/' on the prefix keeps "/a/bc" from counting as inside "/a/b".
bool Inside(const std::string& folder, const std::string& root) {
  if (folder == root) return true;
  std::string prefix = root.back() == '/' ? root : root + "/";
  return folder.compare(0, prefix.size(), prefix) == 0;
}

// Whether some root lies inside another (or is named twice): only then can
// one path be reached twice.
bool RootsOverlap(const std::vector<std::string>& folders) {
  // A root named twice also counts, since a folder equal to the root is inside it.
  for (size_t i = 0; i < folders.size(); ++i)
    for (size_t j = 0; j < folders.size(); ++j)
      if (i != j && Inside(folders[j], folders[i])) return true;
  return false;
}

// Records from different roots give the same text for the same place on disk, which is what the
// seen set compares.
std::string FullPath(const std::string& root, const FileData& f) {
  std::string path = root.back() == '/' ? root : root + "/";
  CodePage::AppendInternalPathToNative(path, f.Folder());
  CodePage::AppendInternalToNative(path, f.Name());
  CodePage::AppendInternalToNative(path, f.Ext());
  return path;
}

}  // namespace

FileData* AppendRecordCopy(ListFile& to, const ListFile& from, const FileData& record) {
  FileData* copy = to.AppendRecord(record.Folder(), record.Name(), record.Ext());
  if (!copy) return nullptr;
  copy->size = record.size;
  copy->mtime = record.mtime;
  copy->crc = record.crc;
  copy->validFields = record.validFields;
  const FileIdentity* identity = from.IdentityOf(record);
  // identities is indexed by serial - 1. Resizing to the copy's serial makes back() its slot, and
  // a record with no known identity gets an empty one.
  to.identities.resize(static_cast<size_t>(copy->serial));
  to.identities.back() = identity ? *identity : FileIdentity{};
  if (from.IsLink(record)) to.linkSerials.push_back(copy->serial);
  return copy;
}

Rc MergeRoots(const std::vector<const ListFile*>& lists, const std::vector<std::string>& nativeFolders,
              ListFile& merged, SearchRoots& roots) {
  roots = SearchRoots();
  roots.folders = nativeFolders;
  const bool overlap = RootsOverlap(nativeFolders);
  std::unordered_set<std::string> seen;
  merged.LFState = Origin::kFolder;
  // This starts from every field and is narrowed by each list below, so the merged list claims
  // only fields all lists have. With no lists, it claims none.
  merged.validFields = lists.empty() ? 0 : field::kAllData;
  for (size_t r = 0; r < lists.size(); ++r) {
    const ListFile& list = *lists[r];
    if (r == 0) {
      merged.CurDir = list.CurDir;
      merged.LFName = list.LFName;
      merged.scanOptions = list.scanOptions;
    }
    merged.validFields &= list.validFields;
    for (int i = 0; i < list.NowN; ++i) {
      const FileData& from = *list.views[View::kAsRead][i];
      // Path texts are built only when roots overlap; otherwise no record can repeat.
      if (overlap && !seen.insert(FullPath(nativeFolders[r], from)).second) continue;
      if (!AppendRecordCopy(merged, list, from)) return Rc::kNameTooLong;
      // This is pushed in append order, matching the serial - 1 index that RootOf reads.
      roots.rootOfSerial.push_back(static_cast<uint32_t>(r));
    }
  }
  // View 1 is copied only after every record has been appended.
  merged.CopyViewZeroToOne();
  return Rc::kOk;
}
