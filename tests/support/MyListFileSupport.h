// Ways of filling a MyListFile that only tests use: the program reads lists
// by open kind and makes them with their CRC pass (MyListFile::Make).
#pragma once

#include <string>

#include "ListFormats.h"
#include "MakeList.h"
#include "MyListFile.h"

// Reads path (internal) in the list-file format (format::kOldList,
// kListTable or kListTableEx) as an open of that kind does: the folder index
// and the node table are built, modified := 0.
inline Rc ReadList(MyListFile& list, const std::string& path, const std::string& name, int format,
                   const Progress& progress) {
  OpenKind kind = OpenKind::kListTable;
  if (format == format::kOldList) kind = OpenKind::kOldList;
  if (format == format::kListTableEx) kind = OpenKind::kListTableEx;
  return list.ReadListByKind(path, name, kind, progress);
}

// Scans folder (internal, absolute, ending in '\') without the CRC pass;
// modified := 1.
inline Rc MakeFromFolder(MyListFile& list, const std::string& folder, const std::string& name,
                         const Progress& progress) {
  MakeListOptions options;
  options.folder = folder;
  options.name = name;
  options.crcPass = false;
  MakeListCalls calls;
  calls.walk = progress;
  return list.Make(options, calls).result;
}

// compareNodeLevel := nodeLevel (also when the comparison fails), then
// CompareListFile with the other arguments, as a comparison started from a
// tree level does.
inline Counted CompareFromNode(MyListFile& list, int start, int end, int prefixLength, ListFile& other,
                               int otherStart, int otherEnd, int otherPrefixLength, uint32_t fieldMask, View view,
                               int nodeLevel, const Progress& progress) {
  list.compareNodeLevel = nodeLevel;
  return list.CompareListFile(start, end, prefixLength, other, otherStart, otherEnd, otherPrefixLength, fieldMask,
                              view, progress);
}
