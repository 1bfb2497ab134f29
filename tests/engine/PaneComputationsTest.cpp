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
  int state;
  int group = 0;
  int64_t size = 1;
};

std::unique_ptr<ListFile> ListOf(const std::vector<Row>& rows, int compared) {
  ListBuilder builder;
  for (const Row& r : rows) builder.Add(r.folder, r.name, ".txt", r.size, 1000, 1);
  auto list = builder.Build();
  EXPECT_EQ(list->BuildTreeIndex(), 0);
  for (int i = 0; i < list->NowN; ++i) {
    FileData* f = list->RecordAt(i, view::kFolders);
    for (const Row& r : rows) {
      if (f->Folder() == r.folder && f->Name() == r.name) {
        f->state = static_cast<int8_t>(r.state);
        f->doubledIndex = r.group;
      }
    }
  }
  list->Compared = static_cast<int8_t>(compared);
  return list;
}

TEST(MarkCountsTest, CountsAndSizesPerStateOverTheRange) {
  auto list = ListOf({{"A\\", "a", mark::kSame, 0, 10},
                      {"A\\", "b", mark::kSame, 0, 20},
                      {"A\\", "c", mark::kNewer, 0, 5},
                      {"B\\", "d", 8, 0, 7},  // a state without a row still counts in the total
                      {"B\\", "e", mark::kMissing, 0, -3}},
                     compared::kCompared);
  const MarkCounts all = CountMarks(*list, view::kFolders, 0, list->NowN - 1);
  EXPECT_EQ(all.count[mark::kSame], 2);
  EXPECT_EQ(all.bytes[mark::kSame], 30);
  EXPECT_EQ(all.count[mark::kNewer], 1);
  EXPECT_EQ(all.count[8], 1);
  EXPECT_EQ(all.bytes[mark::kMissing], -3);
  EXPECT_EQ(all.total, 5);
  EXPECT_EQ(all.totalBytes, 39);

  const MarkCounts folderA = CountMarks(*list, view::kFolders, 0, 2);
  EXPECT_EQ(folderA.total, 3);
  EXPECT_EQ(folderA.count[mark::kMissing], 0);
}

TEST(MarkCountsTest, EmptyRangeIsZeroAndARangeOutsideRaises) {
  auto list = ListOf({{"", "a", mark::kSame}}, compared::kCompared);
  const MarkCounts none = CountMarks(*list, view::kFolders, -1, -2);
  EXPECT_EQ(none.total, 0);
  EXPECT_EQ(none.totalBytes, 0);
  EXPECT_EQ(Raised([&] { CountMarks(*list, view::kFolders, 0, 1); }).functionName, "CountMarks");
  EXPECT_EQ(Raised([&] { CountMarks(*list, view::kFolders, -1, 0); }).functionName, "CountMarks");
}

TEST(FolderVerdictTest, ComparedFoldersFollowTheWalkOfTheirFiles) {
  // In view 2 order: a folder's first compared file starts "all match", any
  // later file below ○ (also an uncompared one) makes it a mismatch.
  auto list = ListOf({{"A\\", "a", mark::kSame},
                      {"A\\", "b", mark::kSame},
                      {"B\\", "a", mark::kNone},
                      {"B\\", "b", mark::kSame},
                      {"C\\", "a", mark::kSame},
                      {"C\\", "b", mark::kOlder},
                      {"D\\", "a", mark::kNone},
                      {"E\\", "a", mark::kSame},
                      {"E\\", "b", mark::kNone}},
                     compared::kCompared);
  const std::vector<FolderVerdict> expected = {FolderVerdict::kNone,     FolderVerdict::kAllMatch,
                                               FolderVerdict::kAllMatch, FolderVerdict::kMismatch,
                                               FolderVerdict::kNone,     FolderVerdict::kMismatch};
  EXPECT_EQ(FolderVerdicts(*list), expected);

  list->Compared = compared::kNone;
  EXPECT_EQ(FolderVerdicts(*list), std::vector<FolderVerdict>(6, FolderVerdict::kNone));
}

TEST(FolderVerdictTest, DuplicateSearchFlagsFoldersWithADuplicate) {
  for (int kind : {compared::kDuplicatesNameSizeCrc, compared::kDuplicatesSizeCrc}) {
    auto list = ListOf({{"A\\", "a", mark::kMissing},
                        {"A\\", "b", mark::kTimeDiff, 1},
                        {"B\\", "a", mark::kNewer},
                        {"C\\", "a", mark::kSame, 1}},
                       kind);
    const std::vector<FolderVerdict> expected = {FolderVerdict::kNone, FolderVerdict::kDuplicate, FolderVerdict::kNone,
                                                 FolderVerdict::kDuplicate};
    EXPECT_EQ(FolderVerdicts(*list), expected) << kind;
  }
  ListFile empty(0);
  EXPECT_TRUE(FolderVerdicts(empty).empty());
}

TEST(FolderVerdictTest, RangeOfAFolderId) {
  auto list = ListOf({{"", "r", 0}, {"A\\", "a", 0}, {"A\\", "b", 0}, {"A\\B\\", "c", 0}}, compared::kNone);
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
  auto list = ListOf({{"A\\", "x", mark::kSame, 1},
                      {"A\\", "y", mark::kMissing},
                      {"B\\", "x", mark::kTimeDiff, 1},
                      {"B\\", "z", mark::kSame, 2},
                      {"C\\", "x", mark::kSame, 1}},
                     compared::kDuplicatesNameSizeCrc);
  // View 2 positions: 0 A\x, 1 A\y, 2 B\x, 3 B\z, 4 C\x.
  EXPECT_EQ(NextDuplicateMember(*list, 0), 2);
  EXPECT_EQ(NextDuplicateMember(*list, 2), 4);
  EXPECT_EQ(NextDuplicateMember(*list, 4), 0);
  EXPECT_EQ(NextDuplicateMember(*list, 3), 3);   // alone in its group
  EXPECT_EQ(NextDuplicateMember(*list, 1), -1);  // no duplicate
  EXPECT_EQ(Raised([&] { NextDuplicateMember(*list, 5); }).index, 5);
}

}  // namespace
