#include "CrcReuse.h"

#include <string>
#include <unordered_map>

namespace {

constexpr uint32_t kReusable = field::kSize | field::kTime | field::kCrc;

// Folder, name and extension, each ended by a zero byte (none of them holds
// one), so that no two paths share a key.
void PathKey(std::string& key, const FileData& f) {
  key.assign(f.Folder()).push_back('\0');
  key.append(f.Name()).push_back('\0');
  key.append(f.Ext());
}

}  // namespace

int ReuseCrcs(ListFile& list, const ListFile& old) {
  std::unordered_map<std::string, const FileData*> byPath;
  byPath.reserve(static_cast<size_t>(old.NowN));
  std::string key;
  for (int i = 0; i < old.NowN; ++i) {
    const FileData* f = old.views[0][i];
    if ((f->validFields & kReusable) != kReusable) continue;
    PathKey(key, *f);
    byPath.emplace(key, f);
  }
  int reused = 0;
  for (int i = 0; i < list.NowN; ++i) {
    FileData* f = list.views[0][i];
    if (f->validFields & field::kCrc) continue;
    PathKey(key, *f);
    auto it = byPath.find(key);
    if (it == byPath.end() || it->second->size != f->size || it->second->mtime != f->mtime) continue;
    f->crc = it->second->crc;
    f->SetValid(field::kCrc);
    ++reused;
  }
  return reused;
}
