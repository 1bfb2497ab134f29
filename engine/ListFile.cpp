#include "ListFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <unordered_set>

#include "CodePage.h"

ListFile::ListFile(int32_t slot) : Index(slot) {
  views[View::kAsRead].reset(new FileData*[MaxN]());
  std::fill(std::begin(sortKey), std::end(sortKey), SortKey::kNone);
  std::fill(std::begin(sortStart), std::end(sortStart), -1);
  std::fill(std::begin(sortEnd), std::end(sortEnd), -1);
}

ListFile::~ListFile() {
  DropRecordsFrom(0);
}

void ListFile::Grow(int32_t newCapacity) {
  std::unique_ptr<FileData*[]> grown(new FileData*[newCapacity]());
  std::copy(views[View::kAsRead].get(), views[View::kAsRead].get() + std::min(NowN, newCapacity), grown.get());
  views[View::kAsRead] = std::move(grown);
  MaxN = newCapacity;
}

void ListFile::Reserve(int32_t records, size_t recordBytes) {
  arena_.Reserve(recordBytes);
  const int64_t wanted = static_cast<int64_t>(NowN) + std::max(records, 0);
  if (wanted <= MaxN || wanted > INT32_MAX) return;
  // Left unset past NowN, unlike Grow's: no entry there is read before it
  // is appended, and pages never written are never taken from the system.
  std::unique_ptr<FileData*[]> grown(new (std::nothrow) FileData*[static_cast<size_t>(wanted)]);
  if (!grown) return;
  std::copy(views[View::kAsRead].get(), views[View::kAsRead].get() + NowN, grown.get());
  views[View::kAsRead] = std::move(grown);
  MaxN = static_cast<int32_t>(wanted);
}

void ListFile::Append(FileData* record) {
  // Steps of 5000 entries while the list is small; from 20,000 on, half the
  // size (still a multiple of 5000), so that adding n records copies O(n)
  // references instead of O(n^2 / 5000).
  if (NowN + 1 > MaxN) Grow(MaxN + std::max(kGrowStep, MaxN / 2 / kGrowStep * kGrowStep));
  views[View::kAsRead][NowN] = record;
  ++NowN;
}

FileData* ListFile::AppendRecord(std::string_view folder, std::string_view name, std::string_view ext) {
  FileData* record = arena_.Make(NowN + 1, folder, name, ext);
  if (record) Append(record);
  return record;
}

void ListFile::DestroyRecord(FileData* record) {
  if (record->InArena())
    record->~FileData();  // its storage goes with the arena
  else
    delete record;
}

void ListFile::DropRecordsFrom(int32_t count) {
  for (int32_t i = std::max(count, 0); i < NowN; ++i) {
    DestroyRecord(views[View::kAsRead][i]);
    views[View::kAsRead][i] = nullptr;
  }
  if (count >= 0 && count < NowN) NowN = count;
  if (identities.size() > static_cast<size_t>(NowN)) identities.resize(static_cast<size_t>(NowN));
  linkSerials.erase(std::upper_bound(linkSerials.begin(), linkSerials.end(), NowN), linkSerials.end());
}

void ListFile::CopyViewZeroToOne() {
  views[View::kDuplicates].reset(new FileData*[NowN > 0 ? NowN : 1]);
  std::copy(views[View::kAsRead].get(), views[View::kAsRead].get() + NowN, views[View::kDuplicates].get());
}

int32_t ListFile::RemoveRecords(const std::function<bool(const FileData&)>& gone) {
  std::unordered_set<const FileData*> leaving;
  for (int32_t i = 0; i < NowN; ++i)
    if (gone(*views[View::kAsRead][i])) leaving.insert(views[View::kAsRead][i]);
  const auto removed = static_cast<int32_t>(leaving.size());
  if (removed == 0) return 0;
  const int32_t before = NowN;
  const auto stays = [&leaving](const FileData* record) { return leaving.count(record) == 0; };
  if (views[View::kDuplicates]) {
    FileData** first = views[View::kDuplicates].get();
    std::stable_partition(first, first + before, stays);
  }
  FileData** first = views[View::kAsRead].get();
  std::stable_partition(first, first + before, stays);
  // The records now past the rest are the ones to go; the serials of those
  // that stay may lie beyond the new count, so their identities and links
  // stay as they are.
  NowN = before - removed;
  for (int32_t i = NowN; i < before; ++i) {
    DestroyRecord(views[View::kAsRead][i]);
    views[View::kAsRead][i] = nullptr;
  }
  for (View view : {View::kFolders, View::kCompare}) {
    views[view].reset();
    sortKey[view] = SortKey::kNone;
    sortStart[view] = sortEnd[view] = -1;
  }
  treeIDs.reset();
  // A subsequence of a sorted view is sorted; a sorted part of one is not
  // known any longer.
  for (View view : {View::kAsRead, View::kDuplicates}) {
    if (NowN > 0 && sortStart[view] == 0 && sortEnd[view] == before - 1) {
      sortEnd[view] = NowN - 1;
    } else {
      sortKey[view] = SortKey::kNone;
      sortStart[view] = sortEnd[view] = -1;
    }
  }
  return removed;
}

bool ListFile::IsLink(const FileData& record) const {
  return IdentityOf(record) && std::binary_search(linkSerials.begin(), linkSerials.end(), record.serial);
}

int64_t ListFile::TotalSize() const {
  int64_t sum = 0;
  for (int i = 0; i < NowN; ++i) sum += views[View::kAsRead][i]->size;
  return sum;
}

std::string ListFile::CutText(std::string_view text) {
  if (text.size() <= kMaxText) return std::string(text);
  size_t end = 0;
  while (end < text.size()) {
    size_t step = (CodePage::IsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size()) ? 2 : 1;
    if (end + step > kMaxText) break;
    end += step;
  }
  return std::string(text.substr(0, end));
}
