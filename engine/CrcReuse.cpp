#include "CrcReuse.h"

#include <string>
#include <unordered_map>

namespace {

constexpr uint32_t kReusable = field::kSize | field::kTime | field::kCrc;

// Size, time and a CRC that was read as one.
bool Reusable(const FileData& f) {
  return (f.validFields & (kReusable | field::kCrcNotHex)) == kReusable;
}

// Folder, name and extension, each ended by a zero byte (none of them holds
// one), so that no two paths share a key.
void PathKey(std::string& key, const FileData& f) {
  key.assign(f.Folder()).push_back('\0');
  key.append(f.Name()).push_back('\0');
  key.append(f.Ext());
}

// Exact bytes, as the path index compares them.
bool SamePath(const FileData& a, const FileData& b) {
  return a.Folder() == b.Folder() && a.Name() == b.Name() && a.Ext() == b.Ext();
}

}  // namespace

int ReuseCrcs(ListFile& list, const ListFile& old, const TimeTolerance& tolerance) {
  // A folder listed twice usually gives its files in the same order: the
  // old record at the matching position is tried first, and the path index
  // is made only when the orders part (then it also finds the new offset).
  std::unordered_map<std::string, int> byPath;
  bool indexed = false;
  std::string key;
  auto lookUp = [&](const FileData& f) -> int {
    if (!indexed) {
      byPath.reserve(static_cast<size_t>(old.NowN));
      for (int k = 0; k < old.NowN; ++k) {
        if (!Reusable(*old.views[View::kAsRead][k])) continue;
        PathKey(key, *old.views[View::kAsRead][k]);
        byPath.emplace(key, k);
      }
      indexed = true;
    }
    PathKey(key, f);
    auto it = byPath.find(key);
    return it == byPath.end() ? -1 : it->second;
  };
  int reused = 0;
  int offset = 0;  // old position - new position of the last match
  for (int i = 0; i < list.NowN; ++i) {
    FileData* f = list.views[View::kAsRead][i];
    if (f->validFields & field::kCrc) continue;
    int k = i + offset;
    const FileData* o = k >= 0 && k < old.NowN ? old.views[View::kAsRead][k] : nullptr;
    if (!o || !SamePath(*o, *f) || !Reusable(*o)) {
      k = lookUp(*f);
      if (k < 0) continue;
      o = old.views[View::kAsRead][k];
      offset = k - i;
    }
    if (o->size != f->size || !tolerance.Equal(o->mtime, f->mtime)) continue;
    // A list that keeps digests takes a CRC only with its digest: a record
    // without one has its file read.
    const uint8_t* digest = nullptr;
    if (list.digests.Any()) {
      digest = old.digests.kind == list.digests.kind ? old.digests.Of(*o) : nullptr;
      if (!digest) continue;
      list.digests.Set(f->serial, digest);
    }
    f->crc = o->crc;
    f->SetValid(field::kCrc);
    ++reused;
  }
  return reused;
}
