// Sort orders of the record views and the range-checked field accessors.
#include <algorithm>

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

int CompareByKey(int key, const FileData& a, const FileData& b) {
  auto folder = [&] { return CompareText(a.Folder(), b.Folder()); };
  auto name = [&] { return CompareText(a.Name(), b.Name()); };
  auto ext = [&] { return CompareText(a.Ext(), b.Ext()); };
  auto size = [&] { return Order(a.size, b.size); };
  auto time = [&] { return Order(a.mtime, b.mtime); };
  auto crc = [&] { return Order(a.CrcKey(), b.CrcKey()); };
  auto state = [&] { return Order(a.state, b.state); };
  auto dup = [&] { return Order(a.doubledIndex, b.doubledIndex); };
  int c = 0;
  // Each criterion runs only while everything before it is equal.
#define Q_THEN(expr) \
  if ((c = (expr)) != 0) return c;
  switch (key) {
    case 0: return folder();
    case 1: return name();
    case 2: return ext();
    case 3: return size();
    case 4: return time();
    case 5: return crc();
    case 6: Q_THEN(folder()) Q_THEN(name()) return ext();
    case 8: Q_THEN(name()) Q_THEN(ext()) return folder();
    case 9: Q_THEN(ext()) Q_THEN(name()) return folder();
    case 10: Q_THEN(size()) Q_THEN(crc()) Q_THEN(name()) Q_THEN(ext()) return folder();
    case 11: Q_THEN(crc()) Q_THEN(size()) Q_THEN(name()) Q_THEN(ext()) return folder();
    case 12: return state();
    case 13: Q_THEN(state()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case 14: Q_THEN(state()) Q_THEN(dup()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case 15: Q_THEN(dup()) Q_THEN(state()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case 16: Q_THEN(dup()) Q_THEN(name()) Q_THEN(ext()) Q_THEN(size()) Q_THEN(crc()) return time();
    case 17: Q_THEN(dup()) Q_THEN(size()) Q_THEN(crc()) return time();
    case 18: Q_THEN(time()) Q_THEN(folder()) Q_THEN(name()) return ext();
    case 19: Q_THEN(name()) Q_THEN(ext()) Q_THEN(size()) Q_THEN(crc()) return time();
    case 20: Q_THEN(size()) Q_THEN(crc()) return time();
    default: return 0;
  }
#undef Q_THEN
}

int ListFile::Sort(int key, int view, int start, int end) {
  bool present = view >= 0 && view < kViewCount && views[view];
  if (!present || start < 0 || start >= NowN || end < 0 || end >= NowN || end - start + 1 < 1) RaiseIndex("Sort", view);
  if (key == 7 || key < 0 || key > 20) return rc::kBadArgument;
  SortRecordsByKey(key, views[view].get() + start, static_cast<size_t>(end - start + 1));
  sortKey[view] = static_cast<int8_t>(key);
  sortStart[view] = start;
  sortEnd[view] = end;
  return 0;
}

int ListFile::Reverse(int view, int start, int end) {
  bool present = view >= 0 && view < kViewCount && views[view];
  if (!present || start < 0 || start >= NowN || end < 0 || end >= NowN || end - start + 1 < 1) return rc::kBadArgument;
  std::reverse(views[view].get() + start, views[view].get() + end + 1);
  sortKey[view] = kNoKey;
  sortStart[view] = start;
  sortEnd[view] = end;
  return 0;
}

int ListFile::GetSortState(int view, int& start, int& end) const {
  if (view < 0 || view >= kViewCount) {
    start = end = -1;
    return kNoKey;
  }
  start = sortStart[view];
  end = sortEnd[view];
  return sortKey[view];
}

bool ListFile::ViewSortedOverAll(int view, int key) const {
  return sortKey[view] == key && sortStart[view] == 0 && sortEnd[view] == NowN - 1;
}

uint32_t ListFile::FDGetField(int16_t mask, int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetField", pos);
  return f->validFields & ~field::kCrcNotHex & static_cast<uint32_t>(static_cast<int32_t>(mask));
}

const char* ListFile::FDGetChar(uint32_t fieldBit, int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetChar", pos);
  switch (fieldBit) {
    case field::kFolder: return f->GetFolder();
    case field::kName: return f->GetName();
    case field::kExt: return f->GetExt();
    default: throw XListFile("FDGetChar", "No such field", pos);
  }
}

int64_t ListFile::FDGetLong(uint32_t fieldBit, int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetLong", pos);
  switch (fieldBit) {
    case field::kSize: return f->size;
    case field::kTime: return f->mtime;
    default: throw XListFile("FDGetLong", "No such field", pos);
  }
}

uint16_t ListFile::FDGetUShort(uint32_t fieldBit, int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetUShort", pos);
  if (fieldBit != field::kCrc) throw XListFile("FDGetUShort", "No such field", pos);
  return f->crc;
}

int ListFile::FDGetState(int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetState", pos);
  return f->state;
}

int32_t ListFile::FDGetDoubledIndex(int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) RaiseIndex("FDGetDoubledIndex", pos);
  return f->doubledIndex;
}

int ListFile::FDGetPath(std::string& out, int pos, int view) const {
  const FileData* f = RecordAt(pos, view);
  if (!f) return 1;
  out.assign(f->Folder());
  out.append(f->Name());
  out.append(f->Ext());
  return 0;
}
