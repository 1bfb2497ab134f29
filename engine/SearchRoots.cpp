#include "SearchRoots.h"

#include <algorithm>
#include <unordered_set>

#include "CodePage.h"

namespace {

bool Inside(const std::string& folder, const std::string& root) {
  if (folder == root) return true;
  std::string prefix = root.back() == '/' ? root : root + "/";
  return folder.compare(0, prefix.size(), prefix) == 0;
}

// Whether some root lies inside another (or is named twice): only then can
// one path be reached twice.
bool RootsOverlap(const std::vector<std::string>& folders) {
  for (size_t i = 0; i < folders.size(); ++i)
    for (size_t j = 0; j < folders.size(); ++j)
      if (i != j && Inside(folders[j], folders[i])) return true;
  return false;
}

std::string FullPath(const std::string& root, const FileData& f) {
  std::string path = root.back() == '/' ? root : root + "/";
  CodePage::AppendInternalPathToNative(path, f.Folder());
  CodePage::AppendInternalToNative(path, f.Name());
  CodePage::AppendInternalToNative(path, f.Ext());
  return path;
}

}  // namespace

Rc MergeRoots(const std::vector<const ListFile*>& lists, const std::vector<std::string>& nativeFolders,
              ListFile& merged, SearchRoots& roots) {
  roots = SearchRoots();
  roots.folders = nativeFolders;
  const bool overlap = RootsOverlap(nativeFolders);
  std::unordered_set<std::string> seen;
  merged.LFState = Origin::kFolder;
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
      if (overlap && !seen.insert(FullPath(nativeFolders[r], from)).second) continue;
      FileData* to = merged.AppendRecord(from.Folder(), from.Name(), from.Ext());
      if (!to) return Rc::kNameTooLong;
      to->size = from.size;
      to->mtime = from.mtime;
      to->crc = from.crc;
      to->validFields = from.validFields;
      roots.rootOfSerial.push_back(static_cast<uint32_t>(r));
      const FileIdentity* identity = list.IdentityOf(from);
      merged.identities.push_back(identity ? *identity : FileIdentity{});
      if (list.IsLink(from)) merged.linkSerials.push_back(to->serial);
    }
  }
  merged.CopyViewZeroToOne();
  return Rc::kOk;
}
