#include "FileData.h"

#include <cstring>

#include "ResultCodes.h"

const char* MarkText(Mark state) {
  switch (state) {
    case Mark::kNone: return "  ";
    case Mark::kMissing: return "×";
    case Mark::kSmaller: return "小";
    case Mark::kLarger: return "大";
    case Mark::kCrcDiff: return "Ｃ";
    case Mark::kOlder: return "古";
    case Mark::kNewer: return "新";
    case Mark::kTimeDiff: return "時";
    case Mark::kSame: return "○";
  }
  return " ";
}

Rc FileData::SetNames(std::string_view folder, std::string_view name, std::string_view ext) {
  if (folder.size() + name.size() + ext.size() > kMaxNamesLength) {
    ClearNames();
    return Rc::kNameTooLong;
  }
  // The new block is filled before the old texts go, so the texts may be
  // the record's own. A record of an arena gets a block of its own too:
  // its inline room and the list's folder table are not its to change.
  char* block = new char[folder.size() + name.size() + ext.size() + 3];
  char* p = block;
  for (std::string_view part : {folder, name, ext}) {
    // An empty view may carry no pointer at all, which memcpy must not see.
    if (!part.empty()) std::memcpy(p, part.data(), part.size());
    p[part.size()] = '\0';
    p += part.size() + 1;
  }
  FreeBlock();
  folder_ = block;
  texts_ = Texts::kOwnBlock;
  folderLen_ = static_cast<uint16_t>(folder.size());
  nameLen_ = static_cast<uint16_t>(name.size());
  extLen_ = static_cast<uint16_t>(ext.size());
  ownedStrings = field::kFolder | field::kName | field::kExt;
  return Rc::kOk;
}

void FileData::ClearNames() {
  // The three texts share one block; it goes when the last of them does.
  FreeBlock();
  ownedStrings = 0;
  folder_ = nullptr;
  texts_ = Texts::kNone;
  folderLen_ = nameLen_ = extLen_ = 0;
}
