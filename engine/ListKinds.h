// Named values of a list's Compared field, of its LFState field and of its
// four record views.
#pragma once

#include <cstdint>

// What ListFile::Compared tells about the marks of the records.
enum class CompareState : int8_t {
  kNone = 0,                   // no comparison or duplicate search
  kFirstWay = 1,               // compared in one direction, the other pending
  kSecondWay = 2,              // the other list has done its direction
  kCompared = 3,               // compared with another list in both directions
  kDuplicatesNameSizeCrc = 4,  // duplicate search by name + size + CRC
  kDuplicatesSizeCrc = 5,      // duplicate search by size + CRC
};

inline constexpr bool IsDuplicateSearch(CompareState c) {
  return c == CompareState::kDuplicatesNameSizeCrc || c == CompareState::kDuplicatesSizeCrc;
}

// The record views of a list (ListFile::views).
enum class View : int8_t {
  kAsRead = 0,      // order read or scanned; display-all mode and writing
  kDuplicates = 1,  // sorted for the duplicate search
  kFolders = 2,     // folder order; positions carry the folder ids
  kCompare = 3,     // sorted for the comparison
};

inline constexpr int kViewCount = 4;

// The view's number: its index in a ByView and the value an error reports.
inline constexpr int ViewIndex(View v) {
  return static_cast<int>(v);
}

// Whether v is one of the four views (a value cast from elsewhere may not be).
inline constexpr bool IsView(View v) {
  return ViewIndex(v) >= 0 && ViewIndex(v) < kViewCount;
}

// One item per view, indexed by the view.
template <typename T>
struct ByView {
  T items[kViewCount];
  T& operator[](View v) { return items[ViewIndex(v)]; }
  const T& operator[](View v) const { return items[ViewIndex(v)]; }
  T* begin() { return items; }
  T* end() { return items + kViewCount; }
  const T* begin() const { return items; }
  const T* end() const { return items + kViewCount; }
};

// Values of ListFile::LFState: where the records came from.
enum class Origin : int8_t {
  kNone = 0,      // no data
  kListFile = 1,  // read from a list file
  kFolder = 2,    // made from a folder by a scan
};

// The record orders of ListFile::Sort (a view's sortKey), named by their
// criteria from the first on; every text criterion ignores letter case.
enum class SortKey : int8_t {
  kFolder = 0,
  kName = 1,
  kExt = 2,
  kSize = 3,
  kTime = 4,
  kCrc = 5,
  kFolderNameExt = 6,  // then the exact bytes of name and extension
  kNameExtFolder = 8,
  kExtNameFolder = 9,
  kSizeCrcNameExtFolder = 10,
  kCrcSizeNameExtFolder = 11,
  kState = 12,
  kStateFolderNameExt = 13,
  kStateGroupFolderNameExt = 14,
  kGroupStateFolderNameExt = 15,
  kGroupNameExtSizeCrcTime = 16,
  kGroupSizeCrcTime = 17,
  kTimeFolderNameExt = 18,
  kNameExtSizeCrcTime = 19,
  kSizeCrcTime = 20,
  kNone = 21,  // not sorted since the view was filled or reversed
};

// Whether key names one of the orders above (kNone and 7 do not).
inline constexpr bool IsSortOrder(SortKey key) {
  const int k = static_cast<int>(key);
  return k >= 0 && k <= 20 && k != 7;
}
