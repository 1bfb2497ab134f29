#include "SortKeys.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "ListFile.h"
#include "TextTable.h"

namespace {

enum class Criterion : uint8_t { kFolder, kName, kExt, kSize, kTime, kCrc, kState, kDup };

struct KeyShape {
  int count;
  Criterion criteria[6];
};

KeyShape ShapeOf(SortKey key) {
  using C = Criterion;
  using K = SortKey;
  switch (key) {
    case K::kFolder: return {1, {C::kFolder}};
    case K::kName: return {1, {C::kName}};
    case K::kExt: return {1, {C::kExt}};
    case K::kSize: return {1, {C::kSize}};
    case K::kTime: return {1, {C::kTime}};
    case K::kCrc: return {1, {C::kCrc}};
    case K::kFolderNameExt: return {3, {C::kFolder, C::kName, C::kExt}};
    case K::kNameExtFolder: return {3, {C::kName, C::kExt, C::kFolder}};
    case K::kExtNameFolder: return {3, {C::kExt, C::kName, C::kFolder}};
    case K::kSizeCrcNameExtFolder: return {5, {C::kSize, C::kCrc, C::kName, C::kExt, C::kFolder}};
    case K::kCrcSizeNameExtFolder: return {5, {C::kCrc, C::kSize, C::kName, C::kExt, C::kFolder}};
    case K::kState: return {1, {C::kState}};
    case K::kStateFolderNameExt: return {4, {C::kState, C::kFolder, C::kName, C::kExt}};
    case K::kStateGroupFolderNameExt: return {5, {C::kState, C::kDup, C::kFolder, C::kName, C::kExt}};
    case K::kGroupStateFolderNameExt: return {5, {C::kDup, C::kState, C::kFolder, C::kName, C::kExt}};
    case K::kGroupNameExtSizeCrcTime: return {6, {C::kDup, C::kName, C::kExt, C::kSize, C::kCrc, C::kTime}};
    case K::kGroupSizeCrcTime: return {4, {C::kDup, C::kSize, C::kCrc, C::kTime}};
    case K::kTimeFolderNameExt: return {4, {C::kTime, C::kFolder, C::kName, C::kExt}};
    case K::kNameExtSizeCrcTime: return {5, {C::kName, C::kExt, C::kSize, C::kCrc, C::kTime}};
    case K::kSizeCrcTime: return {3, {C::kSize, C::kCrc, C::kTime}};
    default: return {0, {}};
  }
}

// The first bytes of a record's byte key (16 are made, 12 are kept). Texts are written so that
// plain byte order is the order of CompareText: a single byte u (a-z
// folded) below 0x7F as u + 1, from 0x7F on as 0x80 u; a double-byte
// character as lead + 1 and its second byte, above every single byte; the
// end of the text as 0, before everything. Numbers are written big-endian
// with the sign bit flipped.
class Head {
 public:
  bool Full() const { return used_ == kBytes; }
  void Byte(unsigned b) {
    if (used_ < kBytes) bytes_[used_++] = static_cast<unsigned char>(b);
  }
  void Number(uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0 && used_ < kBytes; shift -= 8) Byte((value >> shift) & 0xFF);
  }
  void Text(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && used_ < kBytes) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (CodePage::IsLeadByte(c)) {
        if (i + 1 >= s.size() || s[i + 1] == '\0') break;  // such a lead byte ends the text
        Byte(c + 1u);
        Byte(static_cast<unsigned char>(s[i + 1]));
        i += 2;
        continue;
      }
      if (c == '\0' && i + 1 == s.size()) break;  // as does a zero byte standing last
      unsigned u = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
      if (u < 0x7F) {
        Byte(u + 1);
      } else {
        Byte(0x80);
        Byte(u);
      }
      ++i;
    }
    Byte(0);
  }
  uint64_t High() const { return Load(0); }
  uint64_t Low() const { return Load(8); }

 private:
  static constexpr int kBytes = 16;
  uint64_t Load(int from) const {
    uint64_t v = 0;
    for (int k = from; k < from + 8; ++k) v = (v << 8) | bytes_[k];
    return v;
  }
  unsigned char bytes_[kBytes] = {};
  int used_ = 0;
};

// 16 bytes per record: 12 bytes of key and the record's position in the
// range. After sorting, the key carries the record's address home.
struct Prepared {
  uint64_t high;
  uint32_t low;
  uint32_t index;

  void Set(const Head& head, uint32_t position) {
    high = head.High();
    low = static_cast<uint32_t>(head.Low() >> 32);
    index = position;
  }
  // Negative, 0 (leave it to CompareByKey) or positive.
  int Compare(const Prepared& other) const {
    if (high != other.high) return high < other.high ? -1 : 1;
    if (low != other.low) return low < other.low ? -1 : 1;
    return 0;
  }
  void SetAddress(FileData* record) { std::memcpy(&high, &record, sizeof record); }
  FileData* Address() const {
    FileData* record;
    std::memcpy(&record, &high, sizeof record);
    return record;
  }
};

// 12 bytes per record: 8 bytes of key. For lists of millions, where the
// four bytes less a record count; more ties go to CompareByKey. The order
// is the same: a prefix of the key orders as the key does, and the sort
// gets the same answer for every pair.
struct CompactPrepared {
  uint32_t high[2];
  uint32_t index;

  void Set(const Head& head, uint32_t position) {
    const uint64_t value = head.High();
    high[0] = static_cast<uint32_t>(value >> 32);
    high[1] = static_cast<uint32_t>(value);
    index = position;
  }
  int Compare(const CompactPrepared& other) const {
    for (int k = 0; k < 2; ++k)
      if (high[k] != other.high[k]) return high[k] < other.high[k] ? -1 : 1;
    return 0;
  }
  void SetAddress(FileData* record) { std::memcpy(high, &record, sizeof record); }
  FileData* Address() const {
    FileData* record;
    std::memcpy(&record, high, sizeof record);
    return record;
  }
};

// From this many records on, the sort keeps the compact keys, except for
// the folder order (SortKey::kFolderNameExt): eight bytes of it are a folder rank and four
// bytes of a name, too few to settle most pairs, and the folder index it
// serves needs more memory after the sort than during it.
constexpr size_t kCompactFrom = size_t{1} << 22;

// Each record's folder rank, into rankOf(i): equal folder texts share a
// rank, and ranks ascend in folder order (CompareFolders).
template <typename RankOf>
void FolderRanks(FileData* const* records, size_t count, RankOf rankOf) {
  TextTable<uint32_t> ids;
  std::vector<std::string_view> folders;
  std::string_view previous;
  uint32_t previousId = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string_view folder = records[i]->Folder();
    // Records of one folder usually stand together: one compare, no hash.
    if (i == 0 || folder != previous) {
      auto [id, added] = ids.TryEmplace(folder, static_cast<uint32_t>(folders.size()));
      if (added) folders.push_back(folder);
      previous = folder;
      previousId = *id;
    }
    rankOf(i) = previousId;
  }
  std::vector<uint32_t> order(folders.size());
  for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return CompareFolders(folders[a], folders[b]) < 0; });
  std::vector<uint32_t> rankOfId(folders.size());
  uint32_t rank = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && folders[order[k - 1]] != folders[order[k]]) ++rank;
    rankOfId[order[k]] = rank;
  }
  for (size_t i = 0; i < count; ++i) rankOf(i) = rankOfId[rankOf(i)];
}

// Whether the folder criterion reaches into the 16 bytes whatever the texts
// (it stands first, or after numbers only): then its rank is worth making.
bool FolderRankPays(const KeyShape& shape) {
  for (int k = 0; k < shape.count; ++k) {
    Criterion c = shape.criteria[k];
    if (c == Criterion::kFolder) return true;
    if (c == Criterion::kName || c == Criterion::kExt) return false;
  }
  return false;
}

void WriteCriterion(Head& head, Criterion c, const FileData& f, const uint32_t* folderRank) {
  constexpr uint64_t kSign64 = uint64_t{1} << 63;
  switch (c) {
    case Criterion::kFolder:
      if (folderRank) {
        head.Number(*folderRank, 4);
      } else {
        head.Text(f.Folder());
      }
      break;
    case Criterion::kName: head.Text(f.Name()); break;
    case Criterion::kExt: head.Text(f.Ext()); break;
    case Criterion::kSize: head.Number(static_cast<uint64_t>(f.size) ^ kSign64, 8); break;
    case Criterion::kTime: head.Number(static_cast<uint64_t>(f.mtime) ^ kSign64, 8); break;
    case Criterion::kCrc: head.Number(static_cast<uint32_t>(f.CrcKey()), 3); break;  // at most 0xFFFFF
    case Criterion::kState: head.Number(static_cast<uint8_t>(f.state) ^ 0x80u, 1); break;
    case Criterion::kDup: head.Number(static_cast<uint32_t>(f.doubledIndex) ^ 0x80000000u, 4); break;
  }
}

}  // namespace

namespace {

template <typename Key>
void SortWith(SortKey key, const KeyShape& shape, FileData** records, size_t count) {
  // Every key is written before it is read: no zeroing of millions of them.
  std::unique_ptr<Key[]> prepared(new Key[count]);
  // The folder ranks wait in the index fields until the keys are made: on
  // lists of millions no further array stands beside the keys.
  const bool ranked = FolderRankPays(shape);
  if (ranked) FolderRanks(records, count, [&](size_t i) -> uint32_t& { return prepared[i].index; });
  for (size_t i = 0; i < count; ++i) {
    const uint32_t rank = prepared[i].index;
    Head head;
    for (int k = 0; k < shape.count && !head.Full(); ++k)
      WriteCriterion(head, shape.criteria[k], *records[i], ranked ? &rank : nullptr);
    prepared[i].Set(head, static_cast<uint32_t>(i));
  }
  std::sort(prepared.get(), prepared.get() + count, [key, records](const Key& a, const Key& b) {
    if (int c = a.Compare(b); c != 0) return c < 0;
    return CompareByKey(key, *records[a.index], *records[b.index]) < 0;
  });
  // records still holds the old order, which the indexes refer to; the
  // new order goes through the prepared keys so that no third array is
  // needed.
  for (size_t i = 0; i < count; ++i) prepared[i].SetAddress(records[prepared[i].index]);
  for (size_t i = 0; i < count; ++i) records[i] = prepared[i].Address();
}

}  // namespace

void SortRecordsByKey(SortKey key, FileData** records, size_t count) {
  KeyShape shape = ShapeOf(key);
  if (shape.count == 0 || count < 2) return;
  if (count >= kCompactFrom && key != SortKey::kFolderNameExt)
    SortWith<CompactPrepared>(key, shape, records, count);
  else
    SortWith<Prepared>(key, shape, records, count);
}

void SortRecordsByCompactKey(SortKey key, FileData** records, size_t count) {
  KeyShape shape = ShapeOf(key);
  if (shape.count == 0 || count < 2) return;
  SortWith<CompactPrepared>(key, shape, records, count);
}
