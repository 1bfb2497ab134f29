// The verdict of each folder id and the range of a folder id.
#include "FolderVerdict.h"

#include <gtest/gtest.h>

#include <vector>

#include "ListKinds.h"
#include "MarkedList.h"

namespace {

TEST(FolderVerdictTest, ComparedFoldersFollowTheWalkOfTheirFiles) {
  // In View::kFolders order: a folder's first compared file starts "all match", any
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

  // With the list no longer in the compared state, its marks are ignored and every slot is kNone.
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
  ListFile empty(0);
  // With no records there are no slots at all, not even slot 0.
  EXPECT_TRUE(FolderVerdicts(empty).empty());
}

TEST(FolderVerdictTest, RangeOfAFolderId) {
  auto list = ListOf(
      {{"", "r", Mark::kNone}, {"A\\", "a", Mark::kNone}, {"A\\", "b", Mark::kNone}, {"A\\B\\", "c", Mark::kNone}},
      CompareState::kNone);
  struct Case {
    int id, first, last;
  };
  // Ids follow folder order starting at 1: the root, then A\, then A\B\. Ids 0 and 4 name no
  // folder and give first -1, last -2, so a loop from first to last runs zero times.
  for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 2}, Case{3, 3, 3}, Case{0, -1, -2}, Case{4, -1, -2}}) {
    // Both start at 0, so the -1 and -2 cases can only pass if FolderRangeOfId writes them.
    int first = 0;
    int last = 0;
    FolderRangeOfId(*list, c.id, first, last);
    EXPECT_EQ(first, c.first) << c.id;
    EXPECT_EQ(last, c.last) << c.id;
  }
}

}  // namespace
