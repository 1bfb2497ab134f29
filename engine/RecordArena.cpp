/*
 * Hands out 8-byte-aligned space by moving next_ forward and left_ down within the current block,
 * which is either a 1 MB heap chunk or one anonymous mapping from Reserve. A request larger than
 * left_ starts a new chunk. Make lays each record before its zero-terminated name and extension,
 * and points it at one interned copy per folder text.
 */
#include "RecordArena.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace {

constexpr size_t RoundUp8(size_t n) {
  // Rounds up to a multiple of 8: 13 gives 20 & ~7 = 16, and 16 stays 16.
  return (n + 7) & ~size_t{7};
}

}  // namespace

RecordArena::~RecordArena() {
  for (const Mapping& m : mappings_) munmap(m.at, m.size);
}

void RecordArena::Reserve(size_t bytes) {
  bytes = RoundUp8(bytes);
  if (bytes <= left_ || bytes <= kChunkBytes) return;
  // With the vector slot reserved first, push_back below cannot reallocate after mmap has
  // succeeded, so a mapping is never left without its entry.
  mappings_.reserve(mappings_.size() + 1);
  void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (at == MAP_FAILED) return;
  // Large pages where the system offers them on request: a million records
  // touch some 70 MB, which in small pages costs 17,000 page faults.
  (void)madvise(at, bytes, MADV_HUGEPAGE);
  mappings_.push_back({at, bytes});
  next_ = static_cast<char*>(at);  // page-aligned, so 8-byte aligned
  left_ = bytes;
}

char* RecordArena::Allocate(size_t bytes) {
  bytes = RoundUp8(bytes);
  if (bytes > left_) {
    // new char[] is aligned for any fundamental type, so chunks start on an
    // 8-byte boundary and every allocation keeps it.
    size_t size = bytes > kChunkBytes ? bytes : kChunkBytes;
    chunks_.emplace_back(new char[size]);
    next_ = chunks_.back().get();
    left_ = size;
  }
  char* at = next_;
  next_ += bytes;
  left_ -= bytes;
  return at;
}

const char* RecordArena::InternFolder(std::string_view folder) {
  if (lastFolderText_ && folder == lastFolder_) return lastFolderText_;
  const char* const* found = folders_.Get(folder);
  if (!found) {
    char* copy = Allocate(folder.size() + 1);
    if (!folder.empty()) std::memcpy(copy, folder.data(), folder.size());
    copy[folder.size()] = '\0';
    // The table's key views the arena copy, so the key lives as long as the arena does.
    found = folders_.TryEmplace(std::string_view(copy, folder.size()), copy).first;
  }
  lastFolderText_ = *found;
  lastFolder_ = std::string_view(lastFolderText_, folder.size());
  return lastFolderText_;
}

FileData* RecordArena::Make(int32_t serial, std::string_view folder, std::string_view name, std::string_view ext) {
  if (folder.size() + name.size() + ext.size() > FileData::kMaxNamesLength) return nullptr;
  const char* folderText = InternFolder(folder);
  // The record comes first, then the name and its zero, then the extension and its zero: for name
  // "a" and extension "txt" this takes sizeof(FileData) + 6 bytes.
  char* at = Allocate(sizeof(FileData) + name.size() + ext.size() + 2);
  FileData* record = new (at) FileData(serial);
  char* names = at + sizeof(FileData);
  if (!name.empty()) std::memcpy(names, name.data(), name.size());
  names[name.size()] = '\0';
  names += name.size() + 1;
  if (!ext.empty()) std::memcpy(names, ext.data(), ext.size());
  names[ext.size()] = '\0';
  record->folder_ = folderText;
  // The length check at the top keeps each length within 260, so these uint16_t casts cannot
  // truncate.
  record->folderLen_ = static_cast<uint16_t>(folder.size());
  record->nameLen_ = static_cast<uint16_t>(name.size());
  record->extLen_ = static_cast<uint16_t>(ext.size());
  record->texts_ = FileData::Texts::kInline;
  record->inArena_ = true;
  record->ownedStrings = field::kFolder | field::kName | field::kExt;
  return record;
}
