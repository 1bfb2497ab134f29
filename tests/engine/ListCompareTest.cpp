/*
 * Tests the merge that compares two file lists and marks each record: 0 uncompared, 1 missing, 2
 * smaller, 3 larger, 4 other crc, 5 older, 6 newer, 9 same. CompareListFile walks one direction on
 * a view in folder order, and CompareBothWays runs both, optionally below a chosen folder on each
 * side. A single one-way call leaves the states kFirstWay and kSecondWay; only the reverse call
 * brings both lists to kCompared and sets ComparedIndex. Two random tests check marks, and the
 * pairs from PairCompared, against plain models.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ComparedPairs.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "Raised.h"

namespace {

// Sizes 5 and kGiB4 + 5 agree in their low 32 bits and differ only above them.
constexpr int64_t kGiB4 = int64_t{1} << 32;

// Mark of every record, by relative path as written (View::kAsRead).
std::map<std::string, int> Marks(const ListFile& list) {
  std::map<std::string, int> marks;
  // Paths are read on View::kAsRead, so keys are the spellings as built. Two records with the same
  // exact path would share one key.
  for (int i = 0; i < list.NowN; ++i) {
    std::string path;
    list.FDGetPath(path, i, View::kAsRead);
    marks[path] = static_cast<int>(list.FDGetState(i, View::kAsRead));
  }
  return marks;
}

int MarkOf(const ListFile& list, const std::string& path) {
  // at() throws std::out_of_range for a path not in the list, so a misspelled expected path fails
  // the test instead of reading a default 0.
  return Marks(list).at(path);
}

// Compares upper against lower over both whole lists on View::kCompare.
Counted CompareWhole(ListFile& a, ListFile& b, const Progress& progress = NoProgress) {
  // Covers records 0 to NowN - 1 of both lists, with every criterion in field::kCompareMask. It
  // runs one direction only, which leaves the two lists half compared until the reverse call.
  return a.CompareListFile(0, a.NowN - 1, 0, b, 0, b.NowN - 1, 0, field::kCompareMask, View::kCompare, progress);
}

TEST(ListCompareTest, IdenticalListsAreAllSame) {
  // The second builder argument comes back as the other list's ComparedIndex after a full
  // comparison (7 and 3 below). Add takes folder, name, extension, size, mtime and crc.
  auto upper = ListBuilder("up", 3)
                   .Add("", "a", ".txt", 10, 100, 1)
                   .Add("D\\", "b", "", 20, 200, 2)
                   .Add("D\\E\\", "c", ".c", 30, 300, 3)
                   .BuildIndexed();
  // The rows are added in another order than upper's; the marks below show pairing does not depend
  // on insertion order.
  auto lower = ListBuilder("down", 7)
                   .Add("D\\E\\", "c", ".c", 30, 300, 3)
                   .Add("", "a", ".txt", 10, 100, 1)
                   .Add("D\\", "b", "", 20, 200, 2)
                   .BuildIndexed();

  EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress), Counted::Of(3));
  for (ListFile* list : {upper.get(), lower.get()}) {
    SCOPED_TRACE(list->LFName);
    for (const auto& [path, m] : Marks(*list)) EXPECT_EQ(m, static_cast<int>(Mark::kSame)) << path;
    EXPECT_EQ(list->Compared, CompareState::kCompared);
    // CmpRangeNum counts the records inside the compared range (here whole lists of 3). CmpSameNum
    // counts those marked same.
    EXPECT_EQ(list->CmpSameNum, 3);
    EXPECT_EQ(list->CmpRangeNum, 3);
  }
  EXPECT_EQ(upper->ComparedIndex, 7);
  EXPECT_EQ(upper->LFNameCompared, "down");
  EXPECT_EQ(lower->ComparedIndex, 3);
  EXPECT_EQ(lower->LFNameCompared, "up");
}

TEST(ListCompareTest, OneSidedFilesAndTheTwoDirections) {
  auto upper = ListBuilder("up", 1)
                   .Add("", "both", "", 1, 1, 1)
                   .Add("", "onlyUp", "", 1, 1, 1)
                   .Add("Z\\", "onlyUp", "", 1, 1, 1)
                   .BuildIndexed();
  auto lower = ListBuilder("down", 2)
                   .Add("", "both", "", 1, 1, 1)
                   .Add("", "a", "", 1, 1, 1)
                   .Add("Z\\", "z", "", 1, 1, 1)
                   .Add("ZZ\\", "last", "", 1, 1, 1)
                   .BuildIndexed();

  // First call: every upper file is marked, lower files only where matched.
  EXPECT_EQ(CompareWhole(*upper, *lower), Counted::Of(1));
  // Upper's one-sided files get 1 in this first direction, while lower's unmatched files keep 0
  // until the reverse call.
  EXPECT_EQ(Marks(*upper), (std::map<std::string, int>{{"both", 9}, {"onlyUp", 1}, {"Z\\onlyUp", 1}}));
  EXPECT_EQ(Marks(*lower), (std::map<std::string, int>{{"both", 9}, {"a", 0}, {"Z\\z", 0}, {"ZZ\\last", 0}}));
  EXPECT_EQ(upper->Compared, CompareState::kFirstWay);
  EXPECT_EQ(lower->Compared, CompareState::kSecondWay);
  EXPECT_EQ(upper->CmpSameNum, 1);
  EXPECT_EQ(lower->CmpSameNum, 1);
  EXPECT_EQ(upper->CmpRangeNum, 3);
  // Lower's range count of 4 is already set by the first call, although most of its files are
  // still unmarked.
  EXPECT_EQ(lower->CmpRangeNum, 4);
  // After one direction ComparedIndex stays -1. It is set only once both directions are done.
  EXPECT_EQ(upper->ComparedIndex, -1);

  // Second call: the rest of lower gets "×"; the counters keep the first call's values.
  EXPECT_EQ(CompareWhole(*lower, *upper), Counted::Of(0));
  EXPECT_EQ(Marks(*lower), (std::map<std::string, int>{{"both", 9}, {"a", 1}, {"Z\\z", 1}, {"ZZ\\last", 1}}));
  EXPECT_EQ(Marks(*upper), (std::map<std::string, int>{{"both", 9}, {"onlyUp", 1}, {"Z\\onlyUp", 1}}));
  for (ListFile* list : {upper.get(), lower.get()}) {
    SCOPED_TRACE(list->LFName);
    EXPECT_EQ(list->Compared, CompareState::kCompared);
    EXPECT_EQ(list->CmpSameNum, 1);
  }
  EXPECT_EQ(upper->CmpRangeNum, 3);
  EXPECT_EQ(lower->CmpRangeNum, 4);
  // Each list now holds the other's builder index: 2 for upper, from lower, and 1 for lower, from
  // upper.
  EXPECT_EQ(upper->ComparedIndex, 2);
  EXPECT_EQ(lower->ComparedIndex, 1);
}

TEST(ListCompareTest, MarksOfACounterpartPair) {
  constexpr int64_t kFar = int64_t{1} << 62;  // kFar - (-kFar) overflows 64 bits
  struct Side {
    int64_t size, mtime;
    std::optional<uint16_t> crc;
  };
  // The rows below show the order of criteria: size decides before crc, and crc before time. A
  // missing crc differs from every crc, 0 and 0xFFFF included, yet two missing crcs match.
  // Far-apart times still give older and newer.
  struct Case {
    const char* name;
    Side up, down;
    int upMark, downMark;
  } cases[] = {
      {"identical", {100, 50, 7}, {100, 50, 7}, 9, 9},
      {"smaller wins over crc and time", {100, 50, 7}, {200, 60, 8}, 2, 3},
      {"larger", {200, 50, 7}, {100, 50, 7}, 3, 2},
      {"sizes differing above 32 bits", {5, 50, 7}, {kGiB4 + 5, 50, 7}, 2, 3},
      {"same size, other crc, other time", {100, 50, 7}, {100, 60, 8}, 4, 4},
      {"older by one second", {100, 50, 7}, {100, 51, 7}, 5, 6},
      {"newer by one second", {100, 51, 7}, {100, 50, 7}, 6, 5},
      {"times far apart", {100, -kFar, 7}, {100, kFar, 7}, 5, 6},
      {"missing crc against the highest crc", {100, 50, std::nullopt}, {100, 50, 0xFFFF}, 4, 4},
      {"missing crc against crc 0", {100, 50, 0}, {100, 50, std::nullopt}, 4, 4},
      {"both without crc", {100, 50, std::nullopt}, {100, 50, std::nullopt}, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto upper = ListBuilder("up").Add({"F\\", "x", ".bin", c.up.size, c.up.mtime, c.up.crc}).BuildIndexed();
    auto lower = ListBuilder("down").Add({"F\\", "x", ".bin", c.down.size, c.down.mtime, c.down.crc}).BuildIndexed();
    // One record per side, so the call counts one same pair exactly when the upper mark is 9.
    int same = c.upMark == 9 ? 1 : 0;
    EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress), Counted::Of(same));
    EXPECT_EQ(MarkOf(*upper, "F\\x.bin"), c.upMark);
    EXPECT_EQ(MarkOf(*lower, "F\\x.bin"), c.downMark);
  }
}

TEST(ListCompareTest, FieldMaskLeavesOutClearedCriteria) {
  auto upper = ListBuilder().Add("", "x", "", 100, 50, 7).BuildIndexed();
  auto lower = ListBuilder().Add("", "x", "", 200, 60, 8).BuildIndexed();
  // Size is left out of the mask, so 100 against 200 is ignored and crc 7 against 8 decides the
  // mark. The result is kCrcDiff with no same pair.
  EXPECT_EQ(upper->CompareListFile(0, 0, 0, *lower, 0, 0, 0, field::kCrc | field::kTime, View::kCompare, NoProgress),
            Counted::Of(0));
  EXPECT_EQ(MarkOf(*upper, "x"), static_cast<int>(Mark::kCrcDiff));
  // Both lists are reset so the next call starts from unmarked records on each side.
  upper->ClearCompare();
  lower->ClearCompare();
  // With mask 0 no criterion is compared and the matching path alone makes the pair same, although
  // size, time and crc all differ.
  EXPECT_EQ(upper->CompareListFile(0, 0, 0, *lower, 0, 0, 0, 0, View::kCompare, NoProgress), Counted::Of(1));
  EXPECT_EQ(MarkOf(*lower, "x"), static_cast<int>(Mark::kSame));
}

// Rows of a list for the case tables: relative path and size; the size
// tells which file met which.
struct SizedPath {
  // A distinct size per file lets a mark of 2 or 3 show which file it was paired with; equal sizes
  // give 9.
  std::string folder, name;
  int64_t size;
};

std::unique_ptr<ListFile> CaseList(const char* name, const std::vector<SizedPath>& rows) {
  ListBuilder builder(name);
  // Every row gets mtime 1 and crc 1, so only size can make a pair differ.
  for (const SizedPath& r : rows) builder.Add(r.folder, r.name, "", r.size, 1, 1);
  return builder.BuildIndexed();
}

// The rows PairCompared gives, as "upper|lower" paths ("-" for none).
std::vector<std::string> PairRows(const ListFile& upper, std::string_view upperFolder, const ListFile& lower,
                                  std::string_view lowerFolder) {
  auto path = [](const FileData* f) {
    // A missing side of a pair prints as "-"; the path is folder, name and extension joined.
    return f ? std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext()) : "-";
  };
  std::vector<std::string> rows;
  for (const ComparedPair& p : PairCompared(upper, upperFolder, lower, lowerFolder))
    rows.push_back(path(p.upper) + "|" + path(p.lower));
  // Sorted so the check does not depend on the order in which PairCompared yields its pairs.
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST(ListCompareTest, ExactPathsPairFirstAndCaseFoldsOnlyWhenUniqueOnBothSides) {
  using Marks_ = std::map<std::string, int>;
  // The cases show that exact paths pair first. README and readme against readme leaves README
  // unpaired (1) although it folds to readme. Paths differing only in case pair only when each
  // side has exactly one such spelling; two upper spellings against ReadMe pair nothing. Folders
  // fold the same way, as Dir against DIR shows.
  struct Case {
    const char* name;
    std::vector<SizedPath> upper, lower;
    Marks_ upperMarks, lowerMarks;
    std::vector<std::string> rows;
  } cases[] = {
      {"x.h and X.h on both sides",
       {{"", "x.h", 1}, {"", "X.h", 2}},
       {{"", "x.h", 1}, {"", "X.h", 2}},
       {{"x.h", 9}, {"X.h", 9}},
       {{"x.h", 9}, {"X.h", 9}},
       {"X.h|X.h", "x.h|x.h"}},
      {"README alone against readme alone",
       {{"", "README", 1}},
       {{"", "readme", 2}},
       {{"README", 2}},
       {{"readme", 3}},
       {"README|readme"}},
      {"README and readme against readme",
       {{"", "README", 1}, {"", "readme", 2}},
       {{"", "readme", 2}},
       {{"README", 1}, {"readme", 9}},
       {{"readme", 9}},
       {"README|-", "readme|readme"}},
      {"two spellings against a third",
       {{"", "README", 1}, {"", "readme", 1}},
       {{"", "ReadMe", 1}},
       {{"README", 1}, {"readme", 1}},
       {{"ReadMe", 1}},
       {"-|ReadMe", "README|-", "readme|-"}},
      {"folders Dir and dir on both sides, with sub-folders",
       {{"Dir\\", "a", 1}, {"dir\\", "a", 2}, {"Dir\\sub\\", "b", 3}, {"dir\\sub\\", "b", 4}},
       {{"dir\\sub\\", "b", 4}, {"Dir\\sub\\", "b", 3}, {"dir\\", "a", 2}, {"Dir\\", "a", 1}},
       {{"Dir\\a", 9}, {"dir\\a", 9}, {"Dir\\sub\\b", 9}, {"dir\\sub\\b", 9}},
       {{"Dir\\a", 9}, {"dir\\a", 9}, {"Dir\\sub\\b", 9}, {"dir\\sub\\b", 9}},
       {"Dir\\a|Dir\\a", "Dir\\sub\\b|Dir\\sub\\b", "dir\\a|dir\\a", "dir\\sub\\b|dir\\sub\\b"}},
      {"Dir and dir against dir",
       {{"Dir\\", "a", 1}, {"dir\\", "a", 2}},
       {{"dir\\", "a", 2}},
       {{"Dir\\a", 1}, {"dir\\a", 9}},
       {{"dir\\a", 9}},
       {"Dir\\a|-", "dir\\a|dir\\a"}},
      {"Dir alone against DIR alone, names in other case too",
       {{"Dir\\", "a", 1}, {"Dir\\", "b", 1}},
       {{"DIR\\", "A", 1}, {"DIR\\", "b", 2}},
       {{"Dir\\a", 9}, {"Dir\\b", 2}},
       {{"DIR\\A", 9}, {"DIR\\b", 3}},
       {"Dir\\a|DIR\\A", "Dir\\b|DIR\\b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto upper = CaseList("up", c.upper);
    auto lower = CaseList("down", c.lower);
    int same = 0;
    // The same count is taken from the upper marks, since each same pair marks one upper file 9.
    for (const auto& [path, m] : c.upperMarks) same += m == static_cast<int>(Mark::kSame);
    EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress), Counted::Of(same));
    EXPECT_EQ(Marks(*upper), c.upperMarks);
    EXPECT_EQ(Marks(*lower), c.lowerMarks);
    EXPECT_EQ(PairRows(*upper, "", *lower, ""), c.rows);
  }
}

TEST(ListCompareTest, PartialComparisonOfFoldersDifferingInCase) {
  // Dir\ and dir\ are two folders of the upper list; dir\sub\ stands
  // between Dir\ and Dir\sub\ in folder order.
  auto upper = CaseList("up", {{"Dir\\", "x", 1}, {"dir\\", "x", 2}, {"Dir\\sub\\", "y", 1}, {"dir\\sub\\", "y", 2}});
  auto lower = CaseList("down", {{"dir\\", "x", 2}, {"dir\\sub\\", "y", 2}, {"Dir\\", "x", 5}, {"other\\", "x", 1}});
  struct Case {
    const char* name;
    const char* upperFolder;
    const char* lowerFolder;
    std::map<std::string, int> upperMarks, lowerMarks;
    // rangeUp is the upper count of records in the chosen folder and its sub-folders: x and sub\y,
    // 2 in each case.
    int rangeUp;
  } cases[] = {
      {"dir against dir",
       "dir\\",
       "dir\\",
       {{"Dir\\x", 0}, {"dir\\x", 9}, {"Dir\\sub\\y", 0}, {"dir\\sub\\y", 9}},
       {{"dir\\x", 9}, {"dir\\sub\\y", 9}, {"Dir\\x", 0}, {"other\\x", 0}},
       2},
      {"Dir against dir",
       "Dir\\",
       "dir\\",
       {{"Dir\\x", 2}, {"dir\\x", 0}, {"Dir\\sub\\y", 2}, {"dir\\sub\\y", 0}},
       {{"dir\\x", 3}, {"dir\\sub\\y", 3}, {"Dir\\x", 0}, {"other\\x", 0}},
       2},
      {"dir against Dir, which has no sub-folder",
       "dir\\",
       "Dir\\",
       {{"Dir\\x", 0}, {"dir\\x", 2}, {"Dir\\sub\\y", 0}, {"dir\\sub\\y", 1}},
       {{"dir\\x", 0}, {"dir\\sub\\y", 0}, {"Dir\\x", 3}, {"other\\x", 0}},
       2},
      {"a folder found up to case, its only spelling",
       "dir\\",
       "OTHER\\",
       {{"Dir\\x", 0}, {"dir\\x", 3}, {"Dir\\sub\\y", 0}, {"dir\\sub\\y", 1}},
       {{"dir\\x", 0}, {"dir\\sub\\y", 0}, {"Dir\\x", 0}, {"other\\x", 2}},
       2},
  };
  // The lists are not cleared between cases, and each expected map shows the earlier case's marks
  // gone (dir\x is 9, then 0). So CompareBothWays starts from unmarked records.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int same = 0;
    for (const auto& [path, m] : c.upperMarks) same += m == static_cast<int>(Mark::kSame);
    EXPECT_EQ(CompareBothWays(*upper, c.upperFolder, *lower, c.lowerFolder, NoProgress), Counted::Of(same));
    EXPECT_EQ(Marks(*upper), c.upperMarks);
    EXPECT_EQ(Marks(*lower), c.lowerMarks);
    EXPECT_EQ(upper->CmpRangeNum, c.rangeUp);
  }
  // DIR\ is neither folder exactly and has two spellings: it is not there.
  XListFile e = Raised([&] { (void)CompareBothWays(*upper, "DIR\\", *lower, "dir\\", NoProgress); });
  EXPECT_EQ(e.message, "Index out of range");
}

TEST(ListCompareTest, PartialComparisonBelowChosenFolders) {
  auto upper = ListBuilder("up")
                   .Add("", "x", ".txt", 1, 1, 1)
                   .Add("A\\", "x", ".txt", 1, 1, 1)
                   .Add("A\\sub\\", "y", ".txt", 1, 1, 1)
                   .Add("A\\sub\\", "gone", "", 1, 1, 1)
                   .Add("AB\\", "x", ".txt", 1, 1, 1)
                   .Add("Z\\", "x", ".txt", 1, 1, 1)
                   .BuildIndexed();
  auto lower = ListBuilder("down")
                   .Add("", "x", ".txt", 1, 1, 1)
                   .Add("A\\", "x", ".txt", 1, 1, 1)
                   .Add("B\\", "x", ".txt", 1, 1, 1)
                   .Add("B\\SUB\\", "y", ".txt", 1, 1, 9)
                   .Add("B\\", "new", "", 1, 1, 1)
                   .Add("Bb\\", "x", ".txt", 1, 1, 1)
                   .BuildIndexed();

  EXPECT_EQ(CompareBothWays(*upper, "A\\", *lower, "B\\", NoProgress), Counted::Of(1));
  EXPECT_EQ(Marks(*upper), (std::map<std::string, int>{{"x.txt", 0},
                                                       {"A\\x.txt", 9},
                                                       {"A\\sub\\y.txt", 4},
                                                       {"A\\sub\\gone", 1},
                                                       {"AB\\x.txt", 0},
                                                       {"Z\\x.txt", 0}}));
  EXPECT_EQ(
      Marks(*lower),
      (std::map<std::string, int>{
          {"x.txt", 0}, {"A\\x.txt", 0}, {"B\\x.txt", 9}, {"B\\SUB\\y.txt", 4}, {"B\\new", 1}, {"Bb\\x.txt", 0}}));
  // Each side counts its three records under the chosen folder, including the one-sided gone and
  // new.
  EXPECT_EQ(upper->CmpRangeNum, 3);
  EXPECT_EQ(lower->CmpRangeNum, 3);
  EXPECT_EQ(upper->CmpSameNum, 1);
}

// A list without records (a folder without files) is nothing to compare
// with: the other side's chosen files are missing, in either direction.
TEST(ListCompareTest, EmptySideMarksTheChosenFilesMissing) {
  // dir\ has a second spelling, Dir\, whose files lie among its own.
  auto full = ListBuilder("full")
                  .Add("", "x", "", 1, 1, 1)
                  .Add("Dir\\", "a", "", 1, 1, 1)
                  .Add("dir\\", "b", "", 1, 1, 1)
                  .Add("Dir\\sub\\", "c", "", 1, 1, 1)
                  .Add("dir\\sub\\", "d", "", 1, 1, 1)
                  .BuildIndexed();
  // Build without indexing gives a list with no records at all.
  auto empty = ListBuilder("empty").Build();
  struct Case {
    const char* folder;
    std::map<std::string, int> marks;
    int range;
  };
  const Case cases[] = {
      {"", {{"x", 1}, {"Dir\\a", 1}, {"dir\\b", 1}, {"Dir\\sub\\c", 1}, {"dir\\sub\\d", 1}}, 5},
      {"dir\\", {{"x", 0}, {"Dir\\a", 0}, {"dir\\b", 1}, {"Dir\\sub\\c", 0}, {"dir\\sub\\d", 1}}, 2},
  };
  for (const Case& c : cases) {
    // Each case runs with the full list as upper and again as lower. Marks on the full side are 1
    // either way, and the empty list's range count stays 0.
    for (bool fullFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.folder) + (fullFirst ? " against nothing" : " from nothing"));
      const Counted same = fullFirst ? CompareBothWays(*full, c.folder, *empty, "", NoProgress)
                                     : CompareBothWays(*empty, "", *full, c.folder, NoProgress);
      EXPECT_EQ(same, Counted::Of(0));
      EXPECT_EQ(Marks(*full), c.marks);
      for (ListFile* list : {full.get(), empty.get()}) {
        EXPECT_EQ(list->Compared, CompareState::kCompared);
        EXPECT_EQ(list->CmpSameNum, 0);
        EXPECT_EQ(list->CmpRangeNum, list == full.get() ? c.range : 0);
      }
      EXPECT_EQ(full->LFNameCompared, "empty");
      EXPECT_EQ(empty->LFNameCompared, "full");
    }
  }
  auto otherEmpty = ListBuilder("other").Build();
  // Two empty lists compare without raising and give no same pair.
  EXPECT_EQ(CompareBothWays(*empty, "", *otherEmpty, "", NoProgress), Counted::Of(0));
  // A folder the list does not hold is still a wrong call.
  EXPECT_EQ(Raised([&] { (void)CompareBothWays(*full, "none\\", *empty, "", NoProgress); }).message,
            "Index out of range");
}

TEST(ListCompareTest, ComparableFoldersAndTheFieldsOfAnEmptyList) {
  auto full = ListBuilder().AddNoCrc("A\\", "x", "", 1, 1).BuildIndexed();
  auto empty = ListBuilder().Build();
  // With no valid fields the empty list still reports all data fields below.
  empty->validFields = 0;
  EXPECT_TRUE(ComparableFolder(*full, ""));
  EXPECT_TRUE(ComparableFolder(*full, "A\\"));
  EXPECT_TRUE(ComparableFolder(*full, "a\\"));  // its only spelling
  EXPECT_FALSE(ComparableFolder(*full, "B\\"));
  // The root is comparable even with no records, but no other folder is.
  EXPECT_TRUE(ComparableFolder(*empty, ""));
  EXPECT_FALSE(ComparableFolder(*empty, "A\\"));
  // AddNoCrc leaves the crc out of the list's fields, so the crc is left out of the comparison.
  EXPECT_EQ(ComparedFields(*full), field::kAllData & ~field::kCrc);
  EXPECT_EQ(ComparedFields(*empty), field::kAllData);
}

TEST(ListCompareTest, ViewsNotInFolderOrderRaiseBeforeAnyMark) {
  auto upper = ListBuilder().Add("", "b", "", 1, 1, 1).Add("", "a", "", 1, 1, 1).BuildIndexed();
  auto lower = ListBuilder().Add("", "a", "", 1, 1, 1).Add("", "b", "", 1, 1, 1).BuildIndexed();
  ASSERT_EQ(FindDuplicates(*upper, 1, NoProgress), Counted::Of(0));  // View::kDuplicates now in SortKey::kNameExtSizeCrcTime order
  // Resets the compare state the duplicate search left behind, so the checks below start from
  // kNone.
  upper->ClearCompare();
  (void)lower->Sort(SortKey::kFolderNameExt, View::kDuplicates, 0, lower->NowN - 1);

  // Upper's View::kDuplicates is sorted by name, not folder, so the call raises before marking
  // anything.
  XListFile e = Raised([&] {
    (void)upper->CompareListFile(0, 1, 0, *lower, 0, 1, 0, field::kCompareMask, View::kDuplicates, NoProgress);
  });
  EXPECT_EQ(e.className, "ListFile");
  EXPECT_EQ(e.functionName, "CompareListFile");
  EXPECT_EQ(e.message, "Sorting Error");
  EXPECT_EQ(e.index, 19);

  // Swapping the roles makes the wrongly sorted list the other one, and the message gains an L
  // prefix. The index stays the same.
  e = Raised([&] {
    (void)lower->CompareListFile(0, 1, 0, *upper, 0, 1, 0, field::kCompareMask, View::kDuplicates, NoProgress);
  });
  EXPECT_EQ(e.message, "LSorting Error");
  EXPECT_EQ(e.index, 19);

  // Key 6 over part of the list is not the order the merge needs.
  (void)upper->Sort(SortKey::kFolderNameExt, View::kDuplicates, 0, 0);
  // Sorting only record 0 by folder is still not an order over the compared range. The call raises
  // again, with a different index from the one above.
  e = Raised([&] {
    (void)upper->CompareListFile(0, 1, 0, *lower, 0, 1, 0, field::kCompareMask, View::kDuplicates, NoProgress);
  });
  EXPECT_EQ(e.message, "Sorting Error");
  EXPECT_EQ(e.index, 6);

  // No list has a mark or a changed state after any of the three failures.
  for (ListFile* list : {upper.get(), lower.get()}) {
    for (const auto& [path, m] : Marks(*list)) EXPECT_EQ(m, 0) << path;
    EXPECT_EQ(list->Compared, CompareState::kNone);
  }
}

TEST(ListCompareTest, BoundsOutsideEitherListRaiseWithTheStart) {
  auto upper = ListBuilder().Add("", "a", "", 1, 1, 1).Add("", "b", "", 1, 1, 1).BuildIndexed();
  auto lower = ListBuilder().Add("", "a", "", 1, 1, 1).BuildIndexed();
  // Built without indexing, this list has no View::kCompare for the call to walk.
  auto unindexed = ListBuilder().Add("", "a", "", 1, 1, 1).Build();
  struct Case {
    const char* name;
    ListFile* other;
    int start, end, otherStart, otherEnd;
    View view;
  } cases[] = {
      {"start below 0", lower.get(), -1, 1, 0, 0, View::kCompare},
      {"end past this list", lower.get(), 0, 2, 0, 0, View::kCompare},
      {"other start past the other list", lower.get(), 1, 1, 1, 0, View::kCompare},
      {"other end past the other list", lower.get(), 1, 1, 0, 1, View::kCompare},
      {"other view absent", unindexed.get(), 0, 1, 0, 0, View::kCompare},
      {"view number out of range", lower.get(), 0, 1, 0, 0, static_cast<View>(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XListFile e = Raised([&] {
      (void)upper->CompareListFile(c.start, c.end, 0, *c.other, c.otherStart, c.otherEnd, 0, field::kCompareMask,
                                   c.view, NoProgress);
    });
    EXPECT_EQ(e.functionName, "CompareListFile");
    EXPECT_EQ(e.message, "Index out of range");
    EXPECT_EQ(e.index, c.start);
    EXPECT_EQ(upper->Compared, CompareState::kNone);
    EXPECT_EQ(c.other->Compared, CompareState::kNone);
  }
}

TEST(ListCompareTest, StopLeavesMarksGivenSoFarAndNoCounters) {
  auto upper =
      ListBuilder().Add("", "a", "", 1, 1, 1).Add("", "b", "", 1, 1, 1).Add("", "c", "", 1, 1, 1).BuildIndexed();
  auto lower =
      ListBuilder().Add("", "a", "", 1, 1, 1).Add("", "b", "", 1, 1, 1).Add("", "c", "", 1, 1, 1).BuildIndexed();

  // Without a stop, the calls count the records of each direction.
  std::vector<std::pair<int64_t, int64_t>> seen;
  // The callback is called once per record in each direction, with done counting up to that
  // direction's record count.
  ASSERT_EQ(CompareBothWays(*upper, "", *lower, "",
                            [&](const ProgressEvent& e) {
                              EXPECT_EQ(e.phase, ProgressPhase::kCompare);
                              seen.emplace_back(e.done, e.total);
                              return 0;
                            }),
            Counted::Of(3));
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{1, 3}, {2, 3}, {3, 3}, {1, 3}, {2, 3}, {3, 3}}));
  upper->ClearCompare();
  lower->ClearCompare();

  int calls = 0;
  // Returning nonzero from the first call stops at once: no record is marked, and the counters
  // keep their cleared -1.
  EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", [&](const ProgressEvent&) { return ++calls; }), Rc::kStopped);
  EXPECT_EQ(calls, 1);
  for (ListFile* list : {upper.get(), lower.get()}) {
    for (const auto& [path, m] : Marks(*list)) EXPECT_EQ(m, 0) << path;
    EXPECT_EQ(list->Compared, CompareState::kNone);
    EXPECT_EQ(list->CmpSameNum, -1);
    EXPECT_EQ(list->CmpRangeNum, -1);
  }

  calls = 0;
  // Stopping on the third call leaves a and b marked and c not. A stop on the first call left
  // nothing marked, so record k is marked only after its own event passes.
  EXPECT_EQ(CompareWhole(*upper, *lower, [&](const ProgressEvent&) { return ++calls > 2 ? 1 : 0; }), Rc::kStopped);
  EXPECT_EQ(Marks(*upper), (std::map<std::string, int>{{"a", 9}, {"b", 9}, {"c", 0}}));
  // A stopped call leaves the state uncompared even though marks were written.
  EXPECT_EQ(upper->Compared, CompareState::kNone);
  EXPECT_EQ(lower->Compared, CompareState::kNone);

  // A stop in the second direction keeps the first direction's state.
  upper->ClearCompare();
  lower->ClearCompare();
  ASSERT_EQ(CompareWhole(*upper, *lower), Counted::Of(3));
  // Stopping the reverse direction at once keeps the state of the completed first direction, and
  // ComparedIndex stays -1.
  EXPECT_EQ(CompareWhole(*lower, *upper, [](const ProgressEvent&) { return 1; }), Rc::kStopped);
  EXPECT_EQ(upper->Compared, CompareState::kFirstWay);
  EXPECT_EQ(lower->Compared, CompareState::kSecondWay);
  EXPECT_EQ(upper->ComparedIndex, -1);
}

TEST(ListCompareTest, ClearCompareResetsMarksGroupsAndState) {
  auto upper = ListBuilder("up", 1).Add("", "a", "", 1, 1, 1).Add("", "b", "", 1, 1, 1).BuildIndexed();
  auto lower = ListBuilder("down", 2).Add("", "a", "", 1, 1, 1).BuildIndexed();
  ASSERT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress), Counted::Of(1));
  // A nonzero group index is set by hand to check that ClearCompare also zeroes it.
  upper->views[View::kAsRead][0]->doubledIndex = 4;
  // Returns 2 here, the upper list's record count.
  EXPECT_EQ(upper->ClearCompare(), 2);
  for (int i = 0; i < upper->NowN; ++i) {
    EXPECT_EQ(upper->FDGetState(i, View::kAsRead), Mark::kNone);
    EXPECT_EQ(upper->FDGetDoubledIndex(i, View::kAsRead), 0);
  }
  EXPECT_EQ(upper->Compared, CompareState::kNone);
  EXPECT_EQ(upper->ComparedIndex, -1);
  EXPECT_EQ(upper->CmpSameNum, -1);
  EXPECT_EQ(upper->CmpRangeNum, -1);
}

// A plain model of the comparison for lists whose paths are unique without
// regard to case: each file meets the file with the same path.
Mark ExpectedMarkOf(const ListRow& f, const ListRow* g) {
  // The model tests in the same order as the code: missing, size, crc, then time. Comparing the
  // optional crcs with != makes a missing crc differ from any value, while two missing crcs match.
  if (!g) return Mark::kMissing;
  if (f.size != g->size) return f.size < g->size ? Mark::kSmaller : Mark::kLarger;
  if (f.crc != g->crc) return Mark::kCrcDiff;
  if (f.mtime != g->mtime) return f.mtime < g->mtime ? Mark::kOlder : Mark::kNewer;
  return Mark::kSame;
}

int ExpectedMark(const ListRow& f, const ListRow* g) {
  return static_cast<int>(ExpectedMarkOf(f, g));
}

std::string Lower(std::string s) {
  // tolower takes the char as unsigned char, because a negative char value passed to it is
  // undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ListCompareTest, MergeAgreesWithAPlainModelOnRandomLists) {
  // A fixed seed makes every run draw the same lists.
  std::mt19937 random(12345);
  const char* folders[] = {"", "a\\", "A\\b\\", "a\\b\\c\\", "ab\\", "B\\", "b_\\", "Z\\"};
  const char* names[] = {"x", "X1", "y", "_q", "long name", "m"};
  std::map<std::string, ListRow> up, down;
  for (int k = 0; k < 400; ++k) {
    ListRow row{folders[random() % 8],
                std::string(names[random() % 6]) + std::to_string(random() % 20),
                random() % 3 ? ".txt" : "",
                static_cast<int64_t>(random() % 3),
                static_cast<int64_t>(random() % 3),
                random() % 5 ? std::optional<uint16_t>(random() % 2) : std::nullopt};
    // Keying both maps by the lower-cased path keeps each list's paths unique up to case, the
    // precondition of the model.
    std::string key = Lower(row.folder + row.name + row.ext);
    int where = random() % 4;  // 0, 1: both; 2: upper only; 3: lower only
    // Only the first row drawn for a key is kept on each side.
    if (where != 3 && !up.count(key)) up[key] = row;
    if (where != 2 && !down.count(key)) {
      // The lower copy may spell the folder in another case, so the merge has to pair it up to
      // case.
      if (random() % 2) row.folder = Lower(row.folder);  // the other list may spell it in other case
      // A fresh size for some rows on both sides gives pairs that differ.
      if (where < 2 && random() % 2) row.size = random() % 3;
      down[key] = row;
    }
  }
  ListBuilder upBuilder("up"), downBuilder("down");
  for (const auto& [key, row] : up) upBuilder.Add(row);
  for (const auto& [key, row] : down) downBuilder.Add(row);
  auto upper = upBuilder.BuildIndexed();
  auto lower = downBuilder.BuildIndexed();

  int expectedSame = 0;
  std::map<std::string, int> expectedUp, expectedDown;
  for (const auto& [key, row] : up) {
    auto it = down.find(key);
    int m = ExpectedMark(row, it == down.end() ? nullptr : &it->second);
    // Expected marks are keyed by each side's own spelling, as Marks reports them.
    expectedUp[row.folder + row.name + row.ext] = m;
    if (m == static_cast<int>(Mark::kSame)) ++expectedSame;
  }
  for (const auto& [key, row] : down) {
    auto it = up.find(key);
    expectedDown[row.folder + row.name + row.ext] = ExpectedMark(row, it == up.end() ? nullptr : &it->second);
  }
  EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress), Counted::Of(expectedSame));
  EXPECT_EQ(Marks(*upper), expectedUp);
  EXPECT_EQ(Marks(*lower), expectedDown);
}

// Paths that differ only in case on both sides, folders among them: each
// file meets the file with exactly its path, else the one path equal to it
// up to case when neither side has another such path.
TEST(ListCompareTest, PairingAgreesWithAModelOfTheCaseRule) {
  std::mt19937 random(2024);
  const char* folders[] = {"", "d\\", "D\\", "d\\s\\", "D\\S\\", "e\\"};
  const char* names[] = {"x", "X", "y"};
  const char* exts[] = {"", ".h", ".H"};
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    std::map<std::string, ListRow> up, down;  // by exact path
    for (int k = 0; k < 30; ++k) {
      // Rows drawn to the same exact path on one side overwrite each other, so each map holds
      // unique exact paths.
      ListRow row{
          folders[random() % 6], names[random() % 3], exts[random() % 3], static_cast<int64_t>(random() % 2), 1, 1};
      (random() % 2 ? up : down)[row.folder + row.name + row.ext] = row;
    }
    auto partner = [](const std::string& path, const std::map<std::string, ListRow>& mine,
                      const std::map<std::string, ListRow>& theirs) -> const ListRow* {
      if (auto it = theirs.find(path); it != theirs.end()) return &it->second;
      auto folded = [&](const std::map<std::string, ListRow>& side) {
        std::vector<const ListRow*> found;
        for (const auto& [p, row] : side)
          if (Lower(p) == Lower(path)) found.push_back(&row);
        return found;
      };
      auto own = folded(mine), other = folded(theirs);
      // The folded match is taken only when both sides hold exactly one spelling of the path.
      return own.size() == 1 && other.size() == 1 ? other.front() : nullptr;
    };
    std::map<std::string, int> expectedUp, expectedDown;
    std::vector<std::string> rows;
    int expectedSame = 0;
    for (const auto& [path, row] : up) {
      const ListRow* g = partner(path, up, down);
      expectedUp[path] = ExpectedMark(row, g);
      expectedSame += expectedUp[path] == static_cast<int>(Mark::kSame);
      rows.push_back(path + "|" + (g ? g->folder + g->name + g->ext : "-"));
    }
    for (const auto& [path, row] : down) {
      const ListRow* f = partner(path, down, up);
      expectedDown[path] = ExpectedMark(row, f);
      // Lower rows with a partner already appear in a row built from the upper side. The rule is
      // symmetric, so only unpaired lower rows are added here.
      if (!f) rows.push_back("-|" + path);
    }
    std::sort(rows.begin(), rows.end());
    ListBuilder upBuilder("up"), downBuilder("down");
    // The anchor keeps neither list empty when a round puts every row on one side. It pairs with
    // itself as same, the +1 below.
    upBuilder.Add({"", "anchor", "", 0, 1, 1});
    downBuilder.Add({"", "anchor", "", 0, 1, 1});
    for (const auto& [path, row] : up) upBuilder.Add(row);
    for (const auto& [path, row] : down) downBuilder.Add(row);
    auto upper = upBuilder.BuildIndexed();
    auto lower = downBuilder.BuildIndexed();
    expectedUp["anchor"] = expectedDown["anchor"] = static_cast<int>(Mark::kSame);
    // Inserting at the lower bound keeps rows sorted, as PairRows returns them.
    rows.insert(std::lower_bound(rows.begin(), rows.end(), "anchor|anchor"), "anchor|anchor");

    EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress), Counted::Of(expectedSame + 1));
    EXPECT_EQ(Marks(*upper), expectedUp);
    EXPECT_EQ(Marks(*lower), expectedDown);
    EXPECT_EQ(PairRows(*upper, "", *lower, ""), rows);
  }
}

}  // namespace
