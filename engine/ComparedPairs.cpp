#include "ComparedPairs.h"

#include <algorithm>

namespace {

struct Range {
  FileData* const* records = nullptr;
  int first = 0, last = -1;
  size_t skip = 0;  // bytes of the chosen folder at the start of every folder text
};

Range RangeOf(const ListFile& list, std::string_view folder) {
  Range range;
  if (list.NowN == 0 || !list.views[3]) return range;
  int first = -1, last = -2;
  list.GetSubTreeRange(folder, first, last);
  if (first < 0) return range;
  range.records = list.views[3].get();
  range.first = first;
  range.last = last;
  range.skip = folder.size();
  return range;
}

int ComparePathsBelow(const FileData& f, size_t skip, const FileData& g, size_t otherSkip) {
  std::string_view a = f.Folder(), b = g.Folder();
  int c = CompareText(a.substr(std::min(a.size(), skip)), b.substr(std::min(b.size(), otherSkip)));
  if (c == 0) c = CompareText(f.Name(), g.Name());
  if (c == 0) c = CompareText(f.Ext(), g.Ext());
  return c;
}

}  // namespace

void ForEachComparedPair(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                         std::string_view lowerFolder, const std::function<void(const ComparedPair&)>& visit) {
  Range a = RangeOf(upper, upperFolder), b = RangeOf(lower, lowerFolder);
  int i = a.first, j = b.first;
  bool lowerPaired = false;  // b's record at j already has a counterpart
  while (i <= a.last || j <= b.last) {
    int c = i > a.last ? 1 : j > b.last ? -1 : ComparePathsBelow(*a.records[i], a.skip, *b.records[j], b.skip);
    if (c < 0) {
      visit({a.records[i++], nullptr});
    } else if (c > 0) {
      if (!lowerPaired) visit({nullptr, b.records[j]});
      ++j;
      lowerPaired = false;
    } else {
      visit({a.records[i++], b.records[j]});
      lowerPaired = true;
    }
  }
}

std::vector<ComparedPair> PairCompared(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                                       std::string_view lowerFolder) {
  std::vector<ComparedPair> pairs;
  ForEachComparedPair(upper, upperFolder, lower, lowerFolder, [&](const ComparedPair& pair) { pairs.push_back(pair); });
  return pairs;
}
