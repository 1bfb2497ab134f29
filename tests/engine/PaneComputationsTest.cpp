// What the panes show but the engine computes: mark counts over a range,
// the verdict of each folder id, the range of a folder id, and the next
// member of a duplicate group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuplicateJump.h"
#include "FolderVerdict.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "ListKinds.h"
#include "MarkCounts.h"
#include "Raised.h"

namespace {

// One record per (folder, name); marks and group numbers set by name in
// folder order afterwards.
struct Row {
  const char* folder;
  const char* name;
  // Only folder and name pick the record; state and group are written onto it by ListOf after the
  // index is built, and size stays 1 unless a case sets it, so byte totals then equal counts.
  Mark state;
  int group = 0;
  int64_t size = 1;
};

// Records are added in row order and then indexed; each record, reached by its View::kFolders
// position, is matched to its row by folder and name, so the same name in two folders gets its own
// mark and group. Compared is set last, so the verdict helpers see the kind the test asks for.
std::unique_ptr<ListFile> ListOf(const std::vector<Row>& rows, CompareState compared) {
  ListBuilder builder;
  for (const Row& r : rows) builder.Add(r.folder, r.name, ".txt", r.size, 1000, 1);
  auto list = builder.Build();
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void.
  EXPECT_EQ(list->BuildTreeIndex(), Rc::kOk);
  for (int i = 0; i < list->NowN; ++i) {
    FileData* f = list->RecordAt(i, View::kFolders);
    for (const Row& r : rows) {
      if (f->Folder() == r.folder && f->Name() == r.name) {
        f->state = r.state;
        f->doubledIndex = r.group;
      }
    }
  }
  list->Compared = compared;
  return list;
}

TEST(MarkCountsTest, CountsAndSizesPerStateOverTheRange) {
  auto list = ListOf({{"A\\", "a", Mark::kSame, 0, 10},
                      {"A\\", "b", Mark::kSame, 0, 20},
                      {"A\\", "c", Mark::kNewer, 0, 5},
                      {"B\\", "d", static_cast<Mark>(8), 0, 7},  // a state without a row still counts in the total
                      {"B\\", "e", Mark::kMissing, 0, -3}},
                     CompareState::kCompared);
  // The range is inclusive, so 0..NowN-1 covers all five records. Total bytes are 10+20+5+7-3 =
  // 39, with the negative size added as it stands.
  const MarkCounts all = CountMarks(*list, View::kFolders, 0, list->NowN - 1);
  EXPECT_EQ(all.CountOf(Mark::kSame), 2);
  EXPECT_EQ(all.BytesOf(Mark::kSame), 30);
  EXPECT_EQ(all.CountOf(Mark::kNewer), 1);
  // The raw state value indexes count directly, because CountOf takes a named Mark.
  EXPECT_EQ(all.count[8], 1);
  EXPECT_EQ(all.BytesOf(Mark::kMissing), -3);
  EXPECT_EQ(all.total, 5);
  EXPECT_EQ(all.totalBytes, 39);

  const MarkCounts folderA = CountMarks(*list, View::kFolders, 0, 2);
  EXPECT_EQ(folderA.total, 3);
  EXPECT_EQ(folderA.CountOf(Mark::kMissing), 0);
}

TEST(MarkCountsTest, EmptyRangeIsZeroAndARangeOutsideRaises) {
  auto list = ListOf({{"", "a", Mark::kSame}}, CompareState::kCompared);
  // A start past the end (-1..-2) is the empty range and gives zeros. Only bounds outside the list
  // raise: 0..1 on a one-record list, or a start of -1 with an end of 0.
  const MarkCounts none = CountMarks(*list, View::kFolders, -1, -2);
  EXPECT_EQ(none.total, 0);
  EXPECT_EQ(none.totalBytes, 0);
  EXPECT_EQ(Raised([&] { CountMarks(*list, View::kFolders, 0, 1); }).functionName, "CountMarks");
  EXPECT_EQ(Raised([&] { CountMarks(*list, View::kFolders, -1, 0); }).functionName, "CountMarks");
}

TEST(FolderVerdictTest, ComparedFoldersFollowTheWalkOfTheirFiles) {
  // In view 2 order: a folder's first compared file starts "all match", any
  // later file below ○ (also an uncompared one) makes it a mismatch.
  auto list = ListOf({{"A\\", "a", Mark::kSame},
                      {"A\\", "b", Mark::kSame},
                      {"B\\", "a", Mark::kNone},
                      {"B\\", "b", Mark::kSame},
                      {"C\\", "a", Mark::kSame},
                      {"C\\", "b", Mark::kOlder},
                      {"D\\", "a", Mark::kNone},
                      {"E\\", "a", Mark::kSame},
                      {"E\\", "b", Mark::kNone}},
                     CompareState::kCompared);
  const std::vector<FolderVerdict> expected = {FolderVerdict::kNone,     FolderVerdict::kAllMatch,
                                               FolderVerdict::kAllMatch, FolderVerdict::kMismatch,
                                               FolderVerdict::kNone,     FolderVerdict::kMismatch};
  EXPECT_EQ(FolderVerdicts(*list), expected);

  // Without a comparison every id is kNone, whatever marks the records still carry.
  list->Compared = CompareState::kNone;
  EXPECT_EQ(FolderVerdicts(*list), std::vector<FolderVerdict>(6, FolderVerdict::kNone));
}

TEST(FolderVerdictTest, DuplicateSearchFlagsFoldersWithADuplicate) {
  for (CompareState kind : {CompareState::kDuplicatesNameSizeCrc, CompareState::kDuplicatesSizeCrc}) {
    auto list = ListOf({{"A\\", "a", Mark::kMissing},
                        {"A\\", "b", Mark::kTimeDiff, 1},
                        {"B\\", "a", Mark::kNewer},
                        {"C\\", "a", Mark::kSame, 1}},
                       kind);
    const std::vector<FolderVerdict> expected = {FolderVerdict::kNone, FolderVerdict::kDuplicate, FolderVerdict::kNone,
                                                 FolderVerdict::kDuplicate};
    EXPECT_EQ(FolderVerdicts(*list), expected) << static_cast<int>(kind);
  }
  // A list without records yields an empty vector, not one holding an entry for id 0.
  ListFile empty(0);
  EXPECT_TRUE(FolderVerdicts(empty).empty());
}

TEST(FolderVerdictTest, RangeOfAFolderId) {
  auto list = ListOf(
      {{"", "r", Mark::kNone}, {"A\\", "a", Mark::kNone}, {"A\\", "b", Mark::kNone}, {"A\\B\\", "c", Mark::kNone}},
      CompareState::kNone);
  struct Case {
    int id, first, last;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 2}, Case{3, 3, 3}, Case{0, -1, -2}, Case{4, -1, -2}}) {
    int first = 0;
    int last = 0;
    FolderRangeOfId(*list, c.id, first, last);
    EXPECT_EQ(first, c.first) << c.id;
    EXPECT_EQ(last, c.last) << c.id;
  }
}

TEST(DuplicateJumpTest, NextMemberInFolderOrderWrappingAround) {
  // Group 1 is A\x, B\x and C\x at positions 0, 2 and 4. Their marks differ, so the jump follows
  // the group number only.
  auto list = ListOf({{"A\\", "x", Mark::kSame, 1},
                      {"A\\", "y", Mark::kMissing},
                      {"B\\", "x", Mark::kTimeDiff, 1},
                      {"B\\", "z", Mark::kSame, 2},
                      {"C\\", "x", Mark::kSame, 1}},
                     CompareState::kDuplicatesNameSizeCrc);
  // View 2 positions: 0 A\x, 1 A\y, 2 B\x, 3 B\z, 4 C\x.
  EXPECT_EQ(NextDuplicateMember(*list, 0), 2);
  EXPECT_EQ(NextDuplicateMember(*list, 2), 4);
  // From the last member of the group the search wraps to the first, position 0.
  EXPECT_EQ(NextDuplicateMember(*list, 4), 0);
  EXPECT_EQ(NextDuplicateMember(*list, 3), 3);   // alone in its group
  EXPECT_EQ(NextDuplicateMember(*list, 1), -1);  // no duplicate
  // Position 5 equals NowN; the exception carries that position in index.
  EXPECT_EQ(Raised([&] { NextDuplicateMember(*list, 5); }).index, 5);
}

}  // namespace
