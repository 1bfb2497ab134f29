/*
 * Counts the compared pairs whose upper file is marked older or newer, and how many of those have
 * equal size and CRC key with times that LooksLikeFatOrZoneShift accepts. It then prints at most
 * one note. Without a time tolerance, a folder on a coarse-time file system gets the coarse-times
 * note, and the call ends there. Otherwise the shifted-times note needs enough such pairs.
 */
#include "CliTimeHint.h"

#include "CliOutput.h"
#include "CliText.h"
#include "ComparedPairs.h"
#include "FileSystemKind.h"

namespace {

// The fewest shifted pairs before the shifted-times note can appear.
constexpr int kManyShifted = 10;

struct TimeCounts {
  int olderOrNewer = 0;  // pairs marked 古/新
  int shifted = 0;       // of them, identical content with a FAT or time-zone difference
};

TimeCounts CountTimeMarks(const CliInput& a, const std::string& folderA, const CliInput& b,
                          const std::string& folderB) {
  TimeCounts counts;
  // An empty list on either side gives zero counts, so ReportTimeHint prints nothing.
  if (a.list->NowN == 0 || b.list->NowN == 0) return counts;
  ForEachComparedPair(*a.list, folderA, *b.list, folderB, [&](const ComparedPair& pair) {
    // A file present on only one side has no time to compare with.
    if (!pair.upper || !pair.lower) return;
    const FileData& f = *pair.upper;
    const FileData& g = *pair.lower;
    if (f.state != Mark::kOlder && f.state != Mark::kNewer) return;
    ++counts.olderOrNewer;
    if (f.size == g.size && f.CrcKey() == g.CrcKey() && LooksLikeFatOrZoneShift(f.mtime, g.mtime)) ++counts.shifted;
  });
  return counts;
}

// Returns the first of a, b that is a folder on a coarse-time file system, checking a before b;
// nullptr when neither is.
const CliInput* OnCoarseTimes(const CliInput& a, const CliInput& b) {
  for (const CliInput* input : {&a, &b})
    if (input->isFolder && OnCoarseTimeFileSystem(input->nativePath)) return input;
  return nullptr;
}

}  // namespace

void ReportTimeHint(const CliInput& a, const std::string& folderA, const CliInput& b, const std::string& folderB,
                    const TimeTolerance& tolerance) {
  TimeCounts counts = CountTimeMarks(a, folderA, b, folderB);
  if (counts.olderOrNewer == 0) return;
  if (!tolerance.Any()) {
    if (const CliInput* coarse = OnCoarseTimes(a, b)) {
      PrintNote(TrFormat(clitext::kCoarseTimesHint, {coarse->arg}));
      return;
    }
  }
  // Both bounds must hold: 12 shifted of 20 marked passes (12 ≥ 10 and 24 ≥ 20), while 12 of 30
  // fails the half test.
  if (counts.shifted >= kManyShifted && counts.shifted * 2 >= counts.olderOrNewer)
    PrintNote(TrPluralFormat(clitext::kShiftedTimesHint, static_cast<unsigned long>(counts.shifted),
                             {std::to_string(counts.shifted)}));
}
