// The next member of a duplicate group in folder order.
#include "DuplicateJump.h"

#include <gtest/gtest.h>

#include "ListKinds.h"
#include "MarkedList.h"
#include "Raised.h"

namespace {

TEST(DuplicateJumpTest, NextMemberInFolderOrderWrappingAround) {
  auto list = ListOf({{"A\\", "x", Mark::kSame, 1},
                      {"A\\", "y", Mark::kMissing},
                      {"B\\", "x", Mark::kTimeDiff, 1},
                      {"B\\", "z", Mark::kSame, 2},
                      {"C\\", "x", Mark::kSame, 1}},
                     CompareState::kDuplicatesNameSizeCrc);
  // View::kFolders positions: 0 A\x, 1 A\y, 2 B\x, 3 B\z, 4 C\x.
  EXPECT_EQ(NextDuplicateMember(*list, 0), 2);
  EXPECT_EQ(NextDuplicateMember(*list, 2), 4);
  EXPECT_EQ(NextDuplicateMember(*list, 4), 0);
  EXPECT_EQ(NextDuplicateMember(*list, 3), 3);   // alone in its group
  EXPECT_EQ(NextDuplicateMember(*list, 1), -1);  // no duplicate
  EXPECT_EQ(Raised([&] { NextDuplicateMember(*list, 5); }).index, 5);
}

}  // namespace
