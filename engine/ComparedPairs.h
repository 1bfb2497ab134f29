// The rows of a finished comparison: each file of the compared ranges with
// its counterpart on the other side, for output that shows both marks.
#pragma once

#include <string_view>
#include <vector>

#include "ListFile.h"

// A file of upper and its counterpart in lower; either is null when that
// side has no file of the same relative path.
struct ComparedPair {
  const FileData* upper = nullptr;
  const FileData* lower = nullptr;
};

// Pairs the records below upperFolder and lowerFolder (relative folder texts,
// "" for the whole list) in folder order, matching paths below the chosen
// folders as CompareListFile does (letter case folded). Needs the folder
// index of each list that has records (BuildTreeIndex); an empty list gives
// rows of the other side only. Two files of one side that differ only in
// letter case both pair with the same counterpart, as they are marked.
// Linear in the two range sizes.
std::vector<ComparedPair> PairCompared(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                                       std::string_view lowerFolder);
