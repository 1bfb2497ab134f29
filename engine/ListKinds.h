// Named values of a list's Compared field and of its four record views.
#pragma once

// What ListFile::Compared tells about the marks of the records.
namespace compared {
inline constexpr int kNone = 0;                   // no comparison or duplicate search
inline constexpr int kFirstWay = 1;               // compared in one direction, the other pending
inline constexpr int kSecondWay = 2;              // the other list has done its direction
inline constexpr int kCompared = 3;               // compared with another list in both directions
inline constexpr int kDuplicatesNameSizeCrc = 4;  // duplicate search by name + size + CRC
inline constexpr int kDuplicatesSizeCrc = 5;      // duplicate search by size + CRC

inline bool IsDuplicateSearch(int c) {
  return c == kDuplicatesNameSizeCrc || c == kDuplicatesSizeCrc;
}
}  // namespace compared

// The record views of a list (ListFile::views).
namespace view {
inline constexpr int kAsRead = 0;      // order read or scanned; display-all mode and writing
inline constexpr int kDuplicates = 1;  // sorted for the duplicate search
inline constexpr int kFolders = 2;     // folder order; positions carry the folder ids
inline constexpr int kCompare = 3;     // sorted for the comparison
}  // namespace view

// Values of ListFile::LFState: where the records came from.
namespace origin {
inline constexpr int kNone = 0;      // no data
inline constexpr int kListFile = 1;  // read from a list file
inline constexpr int kFolder = 2;    // made from a folder by a scan
}  // namespace origin
