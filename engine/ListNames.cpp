/*
 * Derives a new list's name from the folder or list file it comes from, and never returns an empty
 * name.
 */
#include "ListNames.h"

#include "TextHelpers.h"

std::string ListNameOfFolder(std::string_view internalFolder) {
  std::string name = LastFolderName(internalFolder);
  return name.empty() ? "root" : name;
}

std::string ListNameOfFile(std::string_view internalPath) {
  const std::string_view file = internalPath.substr(FileNameStart(internalPath));
  std::string name, ext;
  SplitExt(file, name, ext);
  // When nothing stands before the extension the name is empty, so the whole file name is used
  // instead.
  return name.empty() ? std::string(file) : name;
}
