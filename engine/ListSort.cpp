// Sort orders of the record views and the range-checked field accessors.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "CodePage.h"
#include "ListFile.h"
#include "SortKeys.h"

namespace {

// One character of a text for the case-insensitive order: a single byte with
// a-z folded, or a double-byte character as lead * 256 + second byte.
inline unsigned NextUnit(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (CodePage::IsLeadByte(c)) {
    if (i + 1 >= s.size() || s[i + 1] == '\0') {  // a lead byte at the end ends the text
      i = s.size();
      return 0;
    }
    unsigned unit = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(s[i + 1]);
    i += 2;
    return unit;
  }
  ++i;
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

template <typename T>
inline int Order(T a, T b) {
  return (a < b) ? -1 : (a > b) ? 1 : 0;
}

[[noreturn]] void RaiseIndex(const char* function, int index) {
  throw XListFile(function, "Index out of range", index);
}

}  // namespace

namespace {

// Compares the characters from position i of both texts, which is a
// character boundary in each.
int CompareUnitsFrom(std::string_view a, std::string_view b, size_t i) {
  size_t j = i;
  for (;;) {
    bool endA = i >= a.size(), endB = j >= b.size();
    // A lead byte standing last is the end of its text.
    unsigned ua = endA ? 0 : NextUnit(a, i);
    unsigned ub = endB ? 0 : NextUnit(b, j);
    endA = endA || (ua == 0 && i >= a.size());
    endB = endB || (ub == 0 && j >= b.size());
    if (endA || endB) return endA && endB ? 0 : (endA ? -1 : 1);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
}

inline unsigned char FoldAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  // A list keeps each folder text once: records of one folder share it.
  if (a.data() == b.data() && a.size() == b.size()) return 0;
  // Equal characters have equal lengths, so while the texts agree one
  // position serves both; the general loop decides from the first
  // character that differs or ends a text.
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  // Equal bytes without a high bit are equal single-byte characters (every
  // lead byte has it): the common start of two names, up to their first
  // differing byte, is passed eight bytes at a time.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    while (i + 8 <= n) {
      uint64_t wa, wb;
      std::memcpy(&wa, a.data() + i, 8);
      std::memcpy(&wb, b.data() + i, 8);
      const uint64_t diff = wa ^ wb;
      const int same = diff == 0 ? 8 : std::countr_zero(diff) / 8;
      const uint64_t sameBytes = same == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * same)) - 1;
      if ((wa & sameBytes & kHighBits) != 0) break;  // double-byte characters: one by one below
      i += static_cast<size_t>(same);
      if (same < 8) break;
    }
  }
  while (i < n) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (!CodePage::IsLeadByte(ca) && !CodePage::IsLeadByte(cb)) {
      if (ca != cb && FoldAscii(ca) != FoldAscii(cb)) break;
      ++i;
      continue;
    }
    if (ca != cb || i + 1 >= n || a[i + 1] != b[i + 1] || a[i + 1] == '\0') break;
    i += 2;
  }
  return CompareUnitsFrom(a, b, i);
}

int CompareFolders(std::string_view a, std::string_view b) {
  if (int c = CompareText(a, b); c != 0) return c;
  return SameText(a, b) ? 0 : a.compare(b);
}

int CompareByKey(SortKey key, const FileData& a, const FileData& b) {
  auto folder = [&] { return CompareFolders(a.Folder(), b.Folder()); };
  auto name = [&] { return CompareText(a.Name(), b.Name()); };
  auto ext = [&] { return CompareText(a.Ext(), b.Ext()); };
  auto exactNameExt = [&] {
    int c = a.Name().compare(b.Name());
    return c != 0 ? c : a.Ext().compare(b.Ext());
  };
  auto size = [&] { return Order(a.size, b.size); };
  auto time = [&] { return Order(a.mtime, b.mtime); };
  auto crc = [&] { return Order(a.CrcKey(), b.CrcKey()); };
  auto state = [&] { return Order(a.state, b.state); };
  auto dup = [&] { return Order(a.doubledIndex, b.doubledIndex); };
  int c = 0;
  // Each criterion runs only while everything before it is equal.
#define Q_THEN(expr) \
  if ((c = (expr)) != 0) return c;
  using K = SortKey;
  switch (key) {
    case K::kFolder: return folder();
    case K::kName: return name();
    case K::kExt: return ext();
    case K::kSize: return size();
    case K::kTime: return time();
    case K::kCrc: return crc();
    case K::kFolderNameExt: Q_THEN(folder()) Q_THEN(name()) Q_THEN(ext()) return exactNameExt();
    case K::kNameExtFolder: Q_THEN(name()) Q_THEN(ext()) return folder();
    case K::kExtNameFolder: Q_THEN(ext()) Q_THEN(name()) return folder();
    case K::kSizeCrcNameExtFolder: Q_THEN(size()) Q_THEN(crc()) Q_THEN(name()) Q_THEN(ext()) return folder();
    case K::kCrcSizeNameExtFolder: Q_THEN(crc()) Q_THEN(size()) Q_THEN(name()) Q_THEN(ext()) return folder();
    case K::kState: return state();
    case K::kStateFolderNameExt: Q_THEN(state()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case K::kStateGroupFolderNameExt: Q_THEN(state()) Q_THEN(dup()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case K::kGroupStateFolderNameExt: Q_THEN(dup()) Q_THEN(state()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case K::kGroupNameExtSizeCrcTime:
      Q_THEN(dup()) Q_THEN(name()) Q_THEN(ext()) Q_THEN(size()) Q_THEN(crc()) return time();
    case K::kGroupSizeCrcTime: Q_THEN(dup()) Q_THEN(size()) Q_THEN(crc()) return time();
    case K::kTimeFolderNameExt: Q_THEN(time()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case K::kNameExtSizeCrcTime: Q_THEN(name()) Q_THEN(ext()) Q_THEN(size()) Q_THEN(crc()) return time();
    case K::kSizeCrcTime: Q_THEN(size()) Q_THEN(crc()) return time();
    default: return 0;
  }
#undef Q_THEN
}

Rc ListFile::Sort(SortKey key, View view, int start, int end) {
  bool present = IsView(view) && views[view];
  if (!present || start < 0 || start >= NowN || end < 0 || end >= NowN || end - start + 1 < 1)
    RaiseIndex("Sort", ViewIndex(view));
  if (!IsSortOrder(key)) return Rc::kBadArgument;
  SortRecordsByKey(key, views[view].get() + start, static_cast<size_t>(end - start + 1));
  sortKey[view] = key;
  sortStart[view] = start;
  sortEnd[view] = end;
  return Rc::kOk;
}

Rc ListFile::Reverse(View view, int start, int end) {
  bool present = IsView(view) && views[view];
  if (!present || start < 0 || start >= NowN || end < 0 || end >= NowN || end - start + 1 < 1) return Rc::kBadArgument;
  std::reverse(views[view].get() + start, views[view].get() + end + 1);
  sortKey[view] = SortKey::kNone;
  sortStart[view] = start;
  sortEnd[view] = end;
  return Rc::kOk;
}

SortKey ListFile::GetSortState(View view, int& start, int& end) const {
  if (!IsView(view)) {
    start = end = -1;
    return SortKey::kNone;
  }
  start = sortStart[view];
  end = sortEnd[view];
  return sortKey[view];
}

bool ListFile::ViewSortedOverAll(View view, SortKey key) const {
  return sortKey[view] == key && sortStart[view] == 0 && sortEnd[view] == NowN - 1;
}

uint32_t ListFile::FDGetField(int16_t mask, int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetField", pos);
  return f->validFields & ~field::kCrcNotHex & static_cast<uint32_t>(static_cast<int32_t>(mask));
}

const char* ListFile::FDGetChar(uint32_t fieldBit, int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetChar", pos);
  switch (fieldBit) {
    case field::kFolder: return f->GetFolder();
    case field::kName: return f->GetName();
    case field::kExt: return f->GetExt();
    default: throw XListFile("FDGetChar", "No such field", pos);
  }
}

int64_t ListFile::FDGetLong(uint32_t fieldBit, int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetLong", pos);
  switch (fieldBit) {
    case field::kSize: return f->size;
    case field::kTime: return f->mtime;
    default: throw XListFile("FDGetLong", "No such field", pos);
  }
}

uint16_t ListFile::FDGetUShort(uint32_t fieldBit, int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetUShort", pos);
  if (fieldBit != field::kCrc) throw XListFile("FDGetUShort", "No such field", pos);
  return f->crc;
}

Mark ListFile::FDGetState(int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetState", pos);
  return f->state;
}

int32_t ListFile::FDGetDoubledIndex(int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetDoubledIndex", pos);
  return f->doubledIndex;
}

int ListFile::FDGetPath(std::string& out, int pos, View view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) return 1;
  out.assign(f->Folder());
  out.append(f->Name());
  out.append(f->Ext());
  return 0;
}
