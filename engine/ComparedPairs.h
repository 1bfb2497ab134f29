// The rows of a finished comparison: each file of the compared ranges with
// its counterpart on the other side, for output that shows both marks.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "ListFile.h"

// A file of upper and its counterpart in lower; either is null when that
// side has no file of the same relative path.
struct ComparedPair {
  const FileData* upper = nullptr;
  const FileData* lower = nullptr;
};

// Visits the pairs of the records below upperFolder and lowerFolder
// (relative folder texts, "" for the whole list) in folder order, one at a
// time (no copy of a big comparison is held), pairing paths below the chosen
// folders as CompareBothWays does (ForEachPairing). Needs the folder index of
// each list that has records (BuildTreeIndex); an empty list gives rows of
// the other side only. Linear in the two range sizes.
void ForEachComparedPair(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                         std::string_view lowerFolder, const std::function<void(const ComparedPair&)>& visit);

// The same rows in a vector.
std::vector<ComparedPair> PairCompared(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                                       std::string_view lowerFolder);
