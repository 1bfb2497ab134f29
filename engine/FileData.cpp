#include "FileData.h"

#include <cstring>

const char* MarkText(int state) {
  switch (state) {
    case 0: return "  ";
    case 1: return "×";
    case 2: return "小";
    case 3: return "大";
    case 4: return "Ｃ";
    case 5: return "古";
    case 6: return "新";
    case 7: return "時";
    case 9: return "○";
    default: return " ";
  }
}

int FileData::SetNames(std::string_view folder, std::string_view name, std::string_view ext) {
  ClearNames();
  if (folder.size() + name.size() + ext.size() > kMaxNamesLength) return -995;
  size_t total = folder.size() + name.size() + ext.size() + 3;
  text_.reset(new char[total]);
  char* p = text_.get();
  std::memcpy(p, folder.data(), folder.size());
  p[folder.size()] = '\0';
  p += folder.size() + 1;
  std::memcpy(p, name.data(), name.size());
  p[name.size()] = '\0';
  p += name.size() + 1;
  std::memcpy(p, ext.data(), ext.size());
  p[ext.size()] = '\0';
  folderLen_ = static_cast<uint16_t>(folder.size());
  nameLen_ = static_cast<uint16_t>(name.size());
  extLen_ = static_cast<uint16_t>(ext.size());
  ownedStrings = field::kFolder | field::kName | field::kExt;
  return 0;
}

void FileData::ClearNames() {
  // The three texts share one block; it goes when the last of them does.
  ownedStrings = 0;
  text_.reset();
  folderLen_ = nameLen_ = extLen_ = 0;
}
