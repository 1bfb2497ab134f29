/*
 * Checks the duplicate search over lists built in memory. Kind 1 matches name, extension, size and
 * CRC, and kind 2 matches size and CRC only. The search gives each record a mark and a group
 * number. A record with no partner gets mark 1. A group member gets 7, or 9 when another member
 * shares its time. An untouched record keeps 0. FindDuplicates sorts the duplicates view itself.
 * FindSameFile needs that view already sorted by the key of its kind (19 for kind 1, 20 for kind
 * 2), and otherwise raises with the key the view has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ListBuilder.h"
#include "ListFile.h"
#include "Raised.h"

namespace {

// A record's mark as a plain int beside its group number. The defaulted == and the printer below
// let EXPECT_EQ compare whole maps and show which entry differs.
struct Verdict {
  int mark;
  int group;
  bool operator==(const Verdict&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Verdict& v) {
  return os << "{" << v.mark << ", " << v.group << "}";
}

// Mark and group number of every record, by relative path (View::kAsRead).
std::map<std::string, Verdict> Verdicts(const ListFile& list) {
  // Keyed by path, so the expectation does not depend on the order of any view, and a duplicate
  // path would silently overwrite.
  std::map<std::string, Verdict> out;
  for (int i = 0; i < list.NowN; ++i) {
    std::string path;
    list.FDGetPath(path, i, View::kAsRead);
    out[path] = {static_cast<int>(list.FDGetState(i, View::kAsRead)), list.FDGetDoubledIndex(i, View::kAsRead)};
  }
  return out;
}

// A and B share time 100, so they get 9. C's time 999 is shared by no member, so it gets 7.
// "other" differs by name under kind 1, so it gets 1. All three members are in group 1, and
// CmpSameNum equals the count.
TEST(DuplicateSearchTest, SameFilesInThreeFoldersWithTwoEqualTimes) {
  auto list = ListBuilder()
                  .Add("A\\", "song", ".mp3", 4000, 100, 0xBEEF)
                  .Add("B\\", "song", ".mp3", 4000, 100, 0xBEEF)
                  .Add("C\\", "song", ".mp3", 4000, 999, 0xBEEF)
                  .Add("C\\", "other", ".mp3", 4000, 100, 0xBEEF)
                  .BuildIndexed();
  EXPECT_EQ(FindDuplicates(*list, 1, NoProgress), Counted::Of(3));
  EXPECT_EQ(Verdicts(*list),
            (std::map<std::string, Verdict>{
                {"A\\song.mp3", {9, 1}}, {"B\\song.mp3", {9, 1}}, {"C\\song.mp3", {7, 1}}, {"C\\other.mp3", {1, 0}}}));
  EXPECT_EQ(list->Compared, CompareState::kDuplicatesNameSizeCrc);
  EXPECT_EQ(list->CmpSameNum, 3);
}

TEST(DuplicateSearchTest, NamesDifferingOnlyInCaseAreDifferentNames) {
  // Two files on Linux: by name they are duplicates only of files spelled
  // exactly like them. Kind 2 looks at no name.
  using V = std::map<std::string, Verdict>;
  // Kind 1 finds nothing because x and X are different names. Kind 2 ignores names and marks both.
  auto twins = ListBuilder().Add("", "x", ".h", 1, 1, 7).Add("", "X", ".h", 1, 1, 7).BuildIndexed();
  EXPECT_EQ(FindDuplicates(*twins, 1, NoProgress), Counted::Of(0));
  EXPECT_EQ(Verdicts(*twins), (V{{"x.h", {1, 0}}, {"X.h", {1, 0}}}));
  EXPECT_EQ(FindDuplicates(*twins, 2, NoProgress), Counted::Of(2));

  // Key 19 puts all five together by time; each spelling is its own group,
  // numbered by its first member in that order.
  auto mixed = ListBuilder()
                   .Add("A\\", "X", ".h", 1, 1, 7)
                   .Add("B\\", "x", ".h", 1, 2, 7)
                   .Add("C\\", "X", ".h", 1, 3, 7)
                   .Add("D\\", "x", ".h", 1, 3, 7)
                   .Add("E\\", "x", ".h", 1, 2, 7)
                   .Add("F\\", "x", ".H", 1, 2, 7)
                   .BuildIndexed();
  // X.h at times 1 and 3 shares no time, so both get 7. Among the x.h files, B and E share time 2
  // and get 9, while D gets 7. F differs in its extension case and stays alone with 1. The X
  // spelling sorts first and gets group 1.
  EXPECT_EQ(FindDuplicates(*mixed, 1, NoProgress), Counted::Of(5));
  EXPECT_EQ(Verdicts(*mixed), (V{{"A\\X.h", {7, 1}},
                                 {"B\\x.h", {9, 2}},
                                 {"E\\x.h", {9, 2}},
                                 {"D\\x.h", {7, 2}},
                                 {"C\\X.h", {7, 1}},
                                 {"F\\x.H", {1, 0}}}));
}

// The same pair searched by both kinds. Compared records which kind ran last. Times 10 and 20
// differ, so the kind-2 marks are 7, not 9.
TEST(DuplicateSearchTest, KindTwoIgnoresNamesKindOneDoesNot) {
  auto list = ListBuilder().Add("", "a", ".jpg", 500, 10, 42).Add("X\\", "b", ".png", 500, 20, 42).BuildIndexed();
  EXPECT_EQ(FindDuplicates(*list, 1, NoProgress), Counted::Of(0));
  EXPECT_EQ(Verdicts(*list), (std::map<std::string, Verdict>{{"a.jpg", {1, 0}}, {"X\\b.png", {1, 0}}}));
  EXPECT_EQ(list->Compared, CompareState::kDuplicatesNameSizeCrc);
  EXPECT_EQ(list->CmpSameNum, 0);

  EXPECT_EQ(FindDuplicates(*list, 2, NoProgress), Counted::Of(2));
  EXPECT_EQ(Verdicts(*list), (std::map<std::string, Verdict>{{"a.jpg", {7, 1}}, {"X\\b.png", {7, 1}}}));
  EXPECT_EQ(list->Compared, CompareState::kDuplicatesSizeCrc);
  EXPECT_EQ(list->CmpSameNum, 2);
}

// a, b and c lack a CRC yet still group, since missing CRCs are equal among themselves. withCrc
// has CRC 0 and is not equal to a missing one. d differs by size. e's size, 4 GiB plus 10, must
// not wrap to 10, so sizes are compared at full width. a and b share time 1 and get 9, and c gets
// 7.
TEST(DuplicateSearchTest, MissingCrcsCompareEqualAmongThemselves) {
  const int64_t k4G = int64_t{1} << 32;
  auto list = ListBuilder()
                  .AddNoCrc("", "a", "", 10, 1)
                  .AddNoCrc("", "b", "", 10, 1)
                  .AddNoCrc("", "c", "", 10, 2)
                  .Add("", "withCrc", "", 10, 1, 0)
                  .AddNoCrc("", "d", "", 20, 1)
                  .AddNoCrc("", "e", "", k4G + 10, 1)
                  .BuildIndexed();
  EXPECT_EQ(FindDuplicates(*list, 2, NoProgress), Counted::Of(3));
  EXPECT_EQ(Verdicts(*list),
            (std::map<std::string, Verdict>{
                {"a", {9, 1}}, {"b", {9, 1}}, {"c", {7, 1}}, {"withCrc", {1, 0}}, {"d", {1, 0}}, {"e", {1, 0}}}));
}

// r and t (size 100) get group 1 and p and s (size 300) get group 2. The numbering follows the
// ascending size order of the sorted view, not the order the records were added. q has no partner,
// and u differs by CRC.
TEST(DuplicateSearchTest, GroupsAreNumberedInSortedOrder) {
  auto list = ListBuilder()
                  .Add("", "p", "", 300, 1, 5)
                  .Add("", "q", "", 200, 1, 5)
                  .Add("", "r", "", 100, 1, 5)
                  .Add("", "s", "", 300, 1, 5)
                  .Add("", "t", "", 100, 1, 5)
                  .Add("", "u", "", 100, 1, 6)
                  .BuildIndexed();
  EXPECT_EQ(FindDuplicates(*list, 2, NoProgress), Counted::Of(4));
  EXPECT_EQ(Verdicts(*list),
            (std::map<std::string, Verdict>{
                {"p", {9, 2}}, {"q", {1, 0}}, {"r", {9, 1}}, {"s", {9, 2}}, {"t", {9, 1}}, {"u", {1, 0}}}));
}

// A lone record gets mark 0, not 1, because it has no neighbour to be compared with. Compared
// becomes 3 plus the kind, which is 4 for kDuplicatesNameSizeCrc and 5 for kDuplicatesSizeCrc.
TEST(DuplicateSearchTest, AListOfOneRecordGetsNoMark) {
  auto list = ListBuilder().Add("", "only", "", 1, 1, 1).BuildIndexed();
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(FindDuplicates(*list, kind, NoProgress), Counted::Of(0));
    EXPECT_EQ(Verdicts(*list), (std::map<std::string, Verdict>{{"only", {0, 0}}}));
    EXPECT_EQ(static_cast<int>(list->Compared), 3 + kind);
    EXPECT_EQ(list->CmpSameNum, 0);
  }
}

TEST(DuplicateSearchTest, UnknownKindChangesNothing) {
  auto list = ListBuilder().Add("", "a", "", 1, 1, 1).Add("X\\", "a", "", 1, 1, 1).BuildIndexed();
  // First a valid kind-2 search, so there is a state to preserve.
  ASSERT_EQ(FindDuplicates(*list, 2, NoProgress), Counted::Of(2));
  auto before = Verdicts(*list);
  for (int kind : {0, 3, -1}) {
    SCOPED_TRACE(kind);
    // Kinds 0, 3 and -1 are refused with kBadArgument by both entry points, and so is an unknown
    // view value. The marks, Compared and the view's sort key all stay as they were.
    EXPECT_EQ(FindDuplicates(*list, kind, NoProgress), Rc::kBadArgument);
    EXPECT_EQ(list->FindSameFile(kind, View::kDuplicates, NoProgress), Rc::kBadArgument);
    EXPECT_EQ(list->FindSameFile(kind, static_cast<View>(9), NoProgress), Rc::kBadArgument);
    EXPECT_EQ(Verdicts(*list), before);
    EXPECT_EQ(list->Compared, CompareState::kDuplicatesSizeCrc);
    int start = 0, end = 0;
    EXPECT_EQ(list->GetSortState(View::kDuplicates, start, end), SortKey::kSizeCrcTime);
  }
}

TEST(DuplicateSearchTest, ViewInTheWrongOrderRaisesWithItsKey) {
  // Two records named a with different extensions, so kind 1 sees no pair. The raise is checked
  // before any marking.
  auto list =
      ListBuilder().Add("", "a", "", 1, 1, 1).Add("", "b", "", 1, 1, 1).Add("", "a", ".x", 1, 1, 1).BuildIndexed();
  struct Case {
    const char* name;
    int kind;
    void (*order)(ListFile&);
    int index;
  } cases[] = {
      {"never sorted", 1, [](ListFile&) {}, 21},
      {"kind 1 on key 20", 1, [](ListFile& l) { (void)l.Sort(SortKey::kSizeCrcTime, View::kDuplicates, 0, 2); }, 20},
      {"kind 2 on key 19", 2, [](ListFile& l) { (void)l.Sort(SortKey::kNameExtSizeCrcTime, View::kDuplicates, 0, 2); },
       19},
      {"key 19 over part of the view", 1,
       [](ListFile& l) { (void)l.Sort(SortKey::kNameExtSizeCrcTime, View::kDuplicates, 1, 2); }, 19},
      {"reversed after sorting", 2,
       [](ListFile& l) {
         (void)l.Sort(SortKey::kSizeCrcTime, View::kDuplicates, 0, 2);
         (void)l.Reverse(View::kDuplicates, 0, 2);
       },
       21},
  };
  // The cases run in order on one list, so each ordering replaces the previous one. In the last
  // case, a correct sort followed by a reversal reports 21 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.order(*list);
    XListFile e = Raised([&] { (void)list->FindSameFile(c.kind, View::kDuplicates, NoProgress); });
    EXPECT_EQ(e.className, "ListFile");
    EXPECT_EQ(e.functionName, "FindSameFile");
    EXPECT_EQ(e.message, "Sorting Error");
    EXPECT_EQ(e.index, c.index);
    // The raised search leaves no mark or group number and resets Compared to kNone.
    for (const auto& [path, v] : Verdicts(*list)) EXPECT_EQ(v, (Verdict{0, 0})) << path;
    EXPECT_EQ(list->Compared, CompareState::kNone);
  }
  // View 4 is rejected as an index error rather than a sorting error.
  XListFile e = Raised([&] { (void)list->FindSameFile(1, static_cast<View>(4), NoProgress); });
  EXPECT_EQ(e.message, "Index out of range");
}

TEST(DuplicateSearchTest, StopKeepsWhatWasGivenAndNoCounters) {
  auto list = ListBuilder()
                  .Add("", "a", "", 1, 1, 1)
                  .Add("X\\", "a", "", 1, 1, 1)
                  .Add("", "b", "", 1, 1, 1)
                  .Add("X\\", "b", "", 1, 2, 1)
                  .BuildIndexed();
  std::vector<int64_t> done;
  // The progress callback sees phase kDuplicates with total 4 and done counting 1 to 4. Returning
  // 0 lets the search go on.
  ASSERT_EQ(FindDuplicates(*list, 1,
                           [&](const ProgressEvent& e) {
                             EXPECT_EQ(e.phase, ProgressPhase::kDuplicates);
                             EXPECT_EQ(e.total, 4);
                             done.push_back(e.done);
                             return 0;
                           }),
            Counted::Of(4));
  EXPECT_EQ(done, (std::vector<int64_t>{1, 2, 3, 4}));
  // Clears the marks from the full run, so the stopped runs start from zero.
  list->ClearCompare();

  int calls = 0;
  // A nonzero return at the first call stops at once. Nothing is marked, Compared goes back to
  // kNone, and CmpSameNum becomes -1 instead of a count.
  EXPECT_EQ(FindDuplicates(*list, 1, [&](const ProgressEvent&) { return ++calls; }), Rc::kStopped);
  EXPECT_EQ(calls, 1);
  for (const auto& [path, v] : Verdicts(*list)) EXPECT_EQ(v, (Verdict{0, 0})) << path;
  EXPECT_EQ(list->Compared, CompareState::kNone);
  EXPECT_EQ(list->CmpSameNum, -1);

  // The first record has met its duplicate and the first record after its group.
  calls = 0;
  // Here the first call returns 0 and the second returns 1, so one step has been taken when the
  // stop comes.
  EXPECT_EQ(FindDuplicates(*list, 1, [&](const ProgressEvent&) { return ++calls > 1 ? 1 : 0; }), Rc::kStopped);
  EXPECT_EQ(Verdicts(*list),
            (std::map<std::string, Verdict>{{"a", {9, 1}}, {"X\\a", {9, 1}}, {"b", {1, 0}}, {"X\\b", {0, 0}}}));
  EXPECT_EQ(list->Compared, CompareState::kNone);
  EXPECT_EQ(list->CmpSameNum, -1);
}

TEST(DuplicateSearchTest, SearchLeavesTheComparisonPartnerAlone) {
  // The two names and numbers given to ListBuilder distinguish the two lists as comparison
  // partners.
  auto list = ListBuilder("one", 1).Add("", "a", "", 1, 1, 1).Add("X\\", "a", "", 1, 1, 1).BuildIndexed();
  auto other = ListBuilder("two", 2).Add("", "a", "", 1, 1, 1).BuildIndexed();
  // CompareBothWays records the partner list in the partner fields checked below.
  ASSERT_EQ(CompareBothWays(*list, "", *other, "", NoProgress), Counted::Of(1));
  (void)list->Sort(SortKey::kNameExtSizeCrcTime, View::kDuplicates, 0, list->NowN - 1);
  // The later duplicate search updates Compared and CmpSameNum. ComparedIndex, LFNameCompared and
  // CmpRangeNum still describe the earlier comparison with "two".
  EXPECT_EQ(list->FindSameFile(1, View::kDuplicates, NoProgress), Counted::Of(2));
  EXPECT_EQ(list->Compared, CompareState::kDuplicatesNameSizeCrc);
  EXPECT_EQ(list->CmpSameNum, 2);
  EXPECT_EQ(list->ComparedIndex, 2);
  EXPECT_EQ(list->LFNameCompared, "two");
  EXPECT_EQ(list->CmpRangeNum, 2);
}

TEST(DuplicateSearchTest, SearchAgreesWithAPlainModelOnRandomLists) {
  // A fixed seed keeps each failure reproducible.
  std::mt19937 random(777);
  std::vector<ListRow> rows;
  for (int k = 0; k < 300; ++k) {
    const char* names[] = {"a", "A", "b", "c"};
    // The rows use four names including A, two extension cases, sizes 0 to 3, times 0 to 2, and
    // CRCs 0 to 2, with about one row in four having no CRC.
    rows.push_back({"F" + std::to_string(k) + "\\", names[random() % 4], random() % 2 ? ".x" : ".X",
                    static_cast<int64_t>(random() % 4), static_cast<int64_t>(random() % 3),
                    random() % 4 ? std::optional<uint16_t>(random() % 3) : std::nullopt});
  }
  auto list = ListBuilder().AddRows(rows).BuildIndexed();
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    auto groupKey = [kind](const ListRow& r) {
      // Names that differ only in case are different names.
      std::string names = kind == 1 ? r.name + "|" + r.ext : "";
      // A missing CRC maps to 0xFFFFF. That is above any uint16_t, so it never equals a real CRC
      // but does equal other missing ones.
      return std::make_tuple(names, r.size, r.crc ? int{*r.crc} : 0xFFFFF);
    };
    std::map<decltype(groupKey(rows[0])), std::vector<const ListRow*>> groups;
    for (const ListRow& r : rows) groups[groupKey(r)].push_back(&r);

    Counted result = FindDuplicates(*list, kind, NoProgress);

    // Group numbers follow the order of first members in the searched view.
    std::map<decltype(groupKey(rows[0])), int> numbers;
    std::map<std::string, ListRow> byPath;
    for (const ListRow& r : rows) byPath[r.folder + r.name + r.ext] = r;
    // Walks the searched view in its final order. Each key with more than one row gets the next
    // number the first time it appears, starting at 1.
    for (int i = 0; i < list->NowN; ++i) {
      std::string path;
      list->FDGetPath(path, i, View::kDuplicates);
      auto key = groupKey(byPath.at(path));
      if (groups[key].size() > 1 && !numbers.count(key)) numbers[key] = static_cast<int>(numbers.size()) + 1;
    }
    std::map<std::string, Verdict> expected;
    int expectedCount = 0;
    for (const ListRow& r : rows) {
      const auto& members = groups[groupKey(r)];
      // Rows alone in their key expect mark 1 and group 0. Rows in a group expect 7, raised to 9
      // if another member has the same time.
      Verdict v{static_cast<int>(Mark::kMissing), 0};
      if (members.size() > 1) {
        v = {static_cast<int>(Mark::kTimeDiff), numbers[groupKey(r)]};
        for (const ListRow* m : members)
          if (m != &r && m->mtime == r.mtime) v.mark = static_cast<int>(Mark::kSame);
        ++expectedCount;
      }
      expected[r.folder + r.name + r.ext] = v;
    }
    EXPECT_EQ(result, Counted::Of(expectedCount));
    EXPECT_EQ(Verdicts(*list), expected);
  }
}

// The search as a plain pair loop: every record against each later one until
// the first that differs. Works on copies of the marks and group numbers.
void PairLoop(const ListFile& list, int kind, std::vector<Verdict>& v) {
  // Kind 1 also requires the same name and extension, compared case by case.
  auto same = [&](const FileData& f, const FileData& g) {
    if (kind == 1 && (f.Name() != g.Name() || f.Ext() != g.Ext())) return false;
    return f.size == g.size && f.CrcKey() == g.CrcKey();
  };
  // A mark is only raised, never lowered, so preset marks above what the loop finds survive.
  auto raise = [](Verdict& x, Mark m) { x.mark = std::max(x.mark, static_cast<int>(m)); };
  int next = 1;
  for (int i = 0; i < list.NowN; ++i) {
    for (int j = i + 1; j < list.NowN; ++j) {
      const FileData& f = *list.RecordAt(i, View::kDuplicates);
      const FileData& g = *list.RecordAt(j, View::kDuplicates);
      // The loop breaks at the first non-equal record. That is correct only because the view is
      // sorted so equal records sit side by side. A record whose next neighbour differs still gets
      // at least mark 1.
      if (!same(f, g)) {
        raise(v[i], Mark::kMissing);
        raise(v[j], Mark::kMissing);
        break;
      }
      Mark m = f.mtime == g.mtime ? Mark::kSame : Mark::kTimeDiff;
      raise(v[i], m);
      raise(v[j], m);
      // A group takes its number from the first member that lacks one, so a preset number on that
      // member carries to the rest. Otherwise the next new number is used.
      if (v[i].group == 0) v[i].group = next++;
      v[j].group = v[i].group;
    }
  }
}

// Lists with few distinct names, sizes, CRCs and times, some records already
// marked or numbered (a search without ClearCompare raises, never lowers).
TEST(DuplicateSearchTest, SearchGivesWhatThePairLoopGives) {
  std::mt19937 random(4242);
  for (int round = 0; round < 40; ++round) {
    std::vector<ListRow> rows;
    // Each round uses 1 to 60 rows. With 1 row the loop marks nothing, which matches the
    // lone-record rule.
    int n = 1 + static_cast<int>(random() % 60);
    for (int k = 0; k < n; ++k) {
      // One spelling per name: the loop expects equal files side by side.
      const char* names[] = {"a", "c", "b"};
      rows.push_back({"F" + std::to_string(k) + "\\", names[random() % 3], random() % 2 ? ".x" : "",
                      static_cast<int64_t>(random() % 3), static_cast<int64_t>(random() % 3),
                      random() % 5 ? std::optional<uint16_t>(random() % 2) : std::nullopt});
    }
    auto list = ListBuilder().AddRows(rows).BuildIndexed();
    for (int kind : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " kind " << kind);
      (void)list->Sort(kind == 1 ? SortKey::kNameExtSizeCrcTime : SortKey::kSizeCrcTime, View::kDuplicates, 0,
                       list->NowN - 1);
      // On odd rounds records start with random marks 0 to 9, and about a quarter get group number
      // 50 plus their position. New numbers never reach 50, because at most 30 groups fit in 60
      // rows.
      bool preset = round % 2 == 1;
      std::vector<Verdict> expected(list->NowN);
      for (int i = 0; i < list->NowN; ++i) {
        FileData& f = *list->RecordAt(i, View::kDuplicates);
        f.state = preset ? static_cast<Mark>(random() % 10) : Mark::kNone;
        f.doubledIndex = preset && random() % 4 == 0 ? 50 + i : 0;
        expected[i] = {static_cast<int>(f.state), f.doubledIndex};
      }
      PairLoop(*list, kind, expected);
      int expectedCount = 0;
      // The expected count includes every position marked 7 or above, preset ones too. A record
      // preset to 7 to 9 with no partner is still counted.
      for (const Verdict& e : expected) expectedCount += e.mark >= static_cast<int>(Mark::kTimeDiff) ? 1 : 0;

      EXPECT_EQ(list->FindSameFile(kind, View::kDuplicates, NoProgress), Counted::Of(expectedCount));
      for (int i = 0; i < list->NowN; ++i)
        EXPECT_EQ((Verdict{static_cast<int>(list->FDGetState(i, View::kDuplicates)),
                           list->FDGetDoubledIndex(i, View::kDuplicates)}),
                  expected[i])
            << "position " << i;
    }
  }
}

// 60,000 empty files form one group; the search settles it in one pass.
TEST(DuplicateSearchTest, OneHugeGroupOfEmptyFiles) {
  std::vector<ListRow> rows;
  // Every file is empty with CRC 0. For k below 59998, time k/2 pairs consecutive files, so they
  // get 9. Files 59998 and 59999 have times 59998 and 59999, which no other file has because the
  // highest paired time is 29998. They therefore get 7.
  for (int k = 0; k < 60000; ++k)
    rows.push_back(
        {"D" + std::to_string(k / 100) + "\\", "e" + std::to_string(k), "", 0, k < 59998 ? k / 2 : k, uint16_t{0}});
  // Size 1 keeps solo out of the group, so it gets 1.
  rows.push_back({"", "solo", "", 1, 0, uint16_t{0}});
  auto list = ListBuilder().AddRows(rows).BuildIndexed();
  // All 60,000 empty files are counted, with solo excluded.
  EXPECT_EQ(FindDuplicates(*list, 2, NoProgress), Counted::Of(60000));
  for (int i = 0; i < list->NowN; ++i) {
    std::string path;
    list->FDGetPath(path, i, View::kAsRead);
    Verdict want = path == "solo"                                     ? Verdict{static_cast<int>(Mark::kMissing), 0}
                   : path == "D599\\e59998" || path == "D599\\e59999" ? Verdict{static_cast<int>(Mark::kTimeDiff), 1}
                                                                      // times of their own
                                                                      : Verdict{static_cast<int>(Mark::kSame), 1};
    ASSERT_EQ(
        (Verdict{static_cast<int>(list->FDGetState(i, View::kAsRead)), list->FDGetDoubledIndex(i, View::kAsRead)}),
        want)
        << path;
  }
}

}  // namespace
