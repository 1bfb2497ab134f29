// One file of a list: relative folder, name, extension, size, modification
// time, CRC-16, which of these it holds, and the marks a comparison or a
// duplicate search gives it. Texts are in the internal code page (CodePage.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "ResultCodes.h"

// Field bits, one set of values everywhere (records, lists, accessors).
namespace field {
inline constexpr uint32_t kFolder = 1;
inline constexpr uint32_t kName = 2;
inline constexpr uint32_t kExt = 4;
inline constexpr uint32_t kSize = 0x80;
inline constexpr uint32_t kTime = 0x200;
inline constexpr uint32_t kCrc = 0x1000;
// Beside kCrc: the list file's CRC field held no four hexadecimal digits.
// crc is what the reader made of it, shown and compared as read, but it is
// no checksum of the file and is never taken over by a new list.
inline constexpr uint32_t kCrcNotHex = 0x2000;
inline constexpr uint32_t kAllData = 0x1287;      // 4743: every field of a list
inline constexpr uint32_t kScanned = 0x287;       // 647: scan result before the CRC pass
inline constexpr uint32_t kCompareMask = 0x1280;  // 4736: size, time and CRC
}  // namespace field

// Values of FileData::state. A list file may carry a mark text this set
// does not know; the record then holds another value (8 for one space).
enum class Mark : int8_t {
  kNone = 0,
  kMissing = 1,   // ×
  kSmaller = 2,   // 小
  kLarger = 3,    // 大
  kCrcDiff = 4,   // Ｃ
  kOlder = 5,     // 古
  kNewer = 6,     // 新
  kTimeDiff = 7,  // 時
  kSame = 9,      // ○
};

// The UTF-8 text of a mark (two spaces for none, one space for 8 and others),
// as the file table shows it.
const char* MarkText(Mark state);

class FileData {
 public:
  static constexpr int kMaxNamesLength = 260;

  int64_t size = 0;   // bytes; read only when validFields has kSize
  int64_t mtime = 0;  // seconds since 1970 UTC; read only with kTime
  uint32_t validFields = 0;
  int32_t serial;
  int32_t doubledIndex = 0;
  uint16_t crc = 0;  // read only with kCrc
  Mark state = Mark::kNone;
  uint8_t ownedStrings = 0;

  explicit FileData(int32_t serialNumber) : serial(serialNumber) {}
  ~FileData() { FreeBlock(); }
  FileData(const FileData&) = delete;
  FileData& operator=(const FileData&) = delete;

  // Frees the owned strings, then stores copies of the three texts.
  // Returns kOk, or kNameTooLong (record left without strings) when they
  // add up to more than 260 bytes.
  Rc SetNames(std::string_view folder, std::string_view name, std::string_view ext);
  void ClearNames();
  void SetValid(uint32_t bits) { validFields |= bits; }

  // The text, or nullptr when the string is absent.
  const char* GetFolder() const { return (ownedStrings & field::kFolder) ? folder_ : nullptr; }
  const char* GetName() const { return (ownedStrings & field::kName) ? Names() : nullptr; }
  const char* GetExt() const { return (ownedStrings & field::kExt) ? Names() + nameLen_ + 1 : nullptr; }

  // The same texts as views; empty when absent. O(1).
  std::string_view Folder() const { return GetFolder() ? std::string_view(folder_, folderLen_) : std::string_view(); }
  std::string_view Name() const { return GetName() ? std::string_view(Names(), nameLen_) : std::string_view(); }
  std::string_view Ext() const { return GetExt() ? std::string_view(GetExt(), extLen_) : std::string_view(); }

  // CRC as the sort, comparison and duplicate search see it: a missing CRC
  // counts as 0xFFFFF, above every real one.
  int32_t CrcKey() const { return (validFields & field::kCrc) ? crc : 0xFFFFF; }

  // Whether the record was made in a list's record arena (ListFile's
  // AppendRecord): the list destroys it in place instead of deleting it.
  bool InArena() const { return inArena_; }

 private:
  friend class RecordArena;
  // Where the texts live. kOwnBlock: folder, name and ext, each
  // zero-terminated, in one heap block at folder_. kInline: the record
  // stands in a list's record arena with name and ext right after it, and
  // folder_ points into the list's folder table.
  enum class Texts : uint8_t { kNone, kOwnBlock, kInline };

  const char* Names() const {
    return texts_ == Texts::kInline ? reinterpret_cast<const char*>(this + 1) : folder_ + folderLen_ + 1;
  }
  void FreeBlock() {
    if (texts_ == Texts::kOwnBlock) delete[] folder_;
  }

  const char* folder_ = nullptr;
  uint16_t folderLen_ = 0;
  uint16_t nameLen_ = 0;
  uint16_t extLen_ = 0;
  Texts texts_ = Texts::kNone;
  bool inArena_ = false;
};
