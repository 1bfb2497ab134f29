// Mark counts and sizes over a range of a record view.
#include "MarkCounts.h"

#include <gtest/gtest.h>

#include "ListKinds.h"
#include "MarkedList.h"
#include "Raised.h"

namespace {

TEST(MarkCountsTest, CountsAndSizesPerStateOverTheRange) {
  auto list = ListOf({{"A\\", "a", Mark::kSame, 0, 10},
                      {"A\\", "b", Mark::kSame, 0, 20},
                      {"A\\", "c", Mark::kNewer, 0, 5},
                      {"B\\", "d", static_cast<Mark>(8), 0, 7},  // a state without a row still counts in the total
                      {"B\\", "e", Mark::kMissing, 0, -3}},
                     CompareState::kCompared);
  const MarkCounts all = CountMarks(*list, View::kFolders, 0, list->NowN - 1);
  EXPECT_EQ(all.CountOf(Mark::kSame), 2);
  EXPECT_EQ(all.BytesOf(Mark::kSame), 30);
  EXPECT_EQ(all.CountOf(Mark::kNewer), 1);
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
  const MarkCounts none = CountMarks(*list, View::kFolders, -1, -2);
  EXPECT_EQ(none.total, 0);
  EXPECT_EQ(none.totalBytes, 0);
  EXPECT_EQ(Raised([&] { CountMarks(*list, View::kFolders, 0, 1); }).functionName, "CountMarks");
  EXPECT_EQ(Raised([&] { CountMarks(*list, View::kFolders, -1, 0); }).functionName, "CountMarks");
}

}  // namespace
