// Result codes shared by every layer of Quorvane: 0 is success, negative codes
// are expected failures, and a positive result of a comparison or duplicate
// search is a count. The caller that asked for the work words the code.
#pragma once

namespace rc {
inline constexpr int kOk = 0;
inline constexpr int kStopped = -999;          // the progress callback asked to stop
inline constexpr int kCannotOpen = -998;       // list file cannot be opened for reading
inline constexpr int kCrcUnreadable = -997;    // some file could not be read for its CRC
inline constexpr int kCannotWrite = -996;      // list file exists (no overwrite) or cannot be written
inline constexpr int kNameTooLong = -995;      // folder + name + extension exceed 260 bytes
inline constexpr int kBadArgument = -994;      // format, sort key, range or kind out of domain
inline constexpr int kNotJumpable = -993;      // jump to another duplicate not possible
inline constexpr int kReported = -992;         // the failure has already been shown to the user
inline constexpr int kBadFormat = -991;        // list file contents do not match the format
inline constexpr int kNoRecords = -990;        // no record after reading or scanning
inline constexpr int kNoData = -989;           // folder index requested for a list without data
inline constexpr int kIndexExists = -988;      // folder index requested twice
inline constexpr int kTableMismatch = -987;    // file table and list disagree
inline constexpr int kNoList = -986;           // no list chosen / pane has no current list
inline constexpr int kNoSelection = -985;      // no usable selection
inline constexpr int kEmptyList = -984;        // the list has no records
inline constexpr int kNameUsed = -983;         // list name already used or holds a refused character
inline constexpr int kMakeException = -1000;   // exception while a list was made from a folder
}  // namespace rc
