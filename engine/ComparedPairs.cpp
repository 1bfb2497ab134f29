/*
 * Lists the rows of a comparison by walking the compared-view records below each chosen folder
 * with ForEachPairing, handing each file and its counterpart to a visitor; PairCompared collects
 * the same rows into a vector.
 */
#include "ComparedPairs.h"

#include "PathPairing.h"

void ForEachComparedPair(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                         std::string_view lowerFolder, const std::function<void(const ComparedPair&)>& visit) {
  ForEachPairing(ChosenSide(upper, upperFolder, View::kCompare), ChosenSide(lower, lowerFolder, View::kCompare),
                 [&](FileData* f, FileData* g) {
                   visit({f, g});
                   // Returning true every time asks ForEachPairing for the next pair, so no row is
                   // skipped.
                   return true;
                 });
}

std::vector<ComparedPair> PairCompared(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                                       std::string_view lowerFolder) {
  std::vector<ComparedPair> pairs;
  // The pointers refer into the lists, so the rows stay valid only while both lists do.
  ForEachComparedPair(upper, upperFolder, lower, lowerFolder, [&](const ComparedPair& pair) { pairs.push_back(pair); });
  return pairs;
}
