// Times that count as equal under a window and whole-hour shifts, and what
// that does to comparison marks and to taking CRCs from an earlier list.
#include "TimeTolerance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "CrcReuse.h"
#include "ListBuilder.h"
#include "ListFile.h"

namespace {

constexpr int64_t kHour = 3600;
// Every case offsets from kBase, so only the difference between the two times matters.
constexpr int64_t kBase = 1'700'000'000;

// One case: the times kBase and kBase+delta, compared under window and hourShifts, with the
// expected result of Equal.
struct ToleranceCase {
  int64_t delta;  // b - a
  int64_t window;
  bool hourShifts;
  bool equal;
};

// Traces: kHour+1 with a 2-second window and hour shifts is 1 second off the one-hour shift, so it
// is equal. 15h-2 is 2 seconds off 15 hours, but the shifts stop at 14 hours, so it is not equal.
// 15h with a one-hour window is exactly one hour past the 14-hour shift, so it is equal.
TEST(TimeToleranceTest, EqualWithinTheWindowAndAtWholeHours) {
  const ToleranceCase cases[] = {
      {0, 0, false, true},
      {1, 0, false, false},
      {0, 2, false, true},
      {1, 2, false, true},
      {-2, 2, false, true},
      {3, 2, false, false},
      {-3, 2, false, false},
      {kHour, 2, false, false},
      {kHour, 0, true, true},
      {kHour + 1, 0, true, false},
      {kHour + 1, 2, true, true},
      {kHour - 1, 2, true, true},
      {-kHour + 2, 2, true, true},
      {kHour + 3, 2, true, false},
      {14 * kHour, 2, true, true},
      {-14 * kHour - 2, 2, true, true},
      {15 * kHour, 2, true, false},
      {14 * kHour + 3, 2, true, false},
      {15 * kHour - 2, 2, true, false},  // near 15 hours only, one beyond the widest shift
      {30 * 60, 0, true, false},
      // A window wider than the step to the next hour: any whole number of
      // hours up to 14 counts, the nearest one need not be among them.
      {15 * kHour, kHour, true, true},
      {-15 * kHour, kHour, true, true},
      {15 * kHour + 1, kHour, true, false},
      {16 * kHour, kHour, true, false},
      {14 * kHour + 30 * 60, 30 * 60, true, true},
      {14 * kHour + 30 * 60 + 1, 30 * 60, true, false},
      {30 * 60, 30 * 60, true, true},
      {15 * kHour, kHour, false, false},
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "delta " << c.delta << " window " << c.window << " hours " << c.hourShifts);
    TimeTolerance tolerance{c.window, c.hourShifts};
    EXPECT_EQ(tolerance.Equal(kBase, kBase + c.delta), c.equal);
    // Checking both orders shows Equal gives the same answer whichever time comes first.
    EXPECT_EQ(tolerance.Equal(kBase + c.delta, kBase), c.equal);
  }
}

// The difference between min and max does not fit in int64; Equal must still return false. lowest
// against lowest+kHour matches through the one-hour shift.
TEST(TimeToleranceTest, ExtremeTimesNeitherOverflowNorMatch) {
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  const int64_t highest = std::numeric_limits<int64_t>::max();
  TimeTolerance wide{2, true};
  EXPECT_FALSE(wide.Equal(lowest, highest));
  EXPECT_FALSE(wide.Equal(highest, lowest));
  EXPECT_TRUE(wide.Equal(highest, highest - 2));
  EXPECT_TRUE(wide.Equal(lowest, lowest + kHour));
}

TEST(TimeToleranceTest, FatAndZoneShiftDifferencesAreRecognised) {
  // Differences of 2 seconds, minus one hour and nine hours plus one second count. Differences of
  // 3 seconds, an hour and a half, and 15 hours do not.
  EXPECT_TRUE(LooksLikeFatOrZoneShift(kBase, kBase + 2));
  EXPECT_TRUE(LooksLikeFatOrZoneShift(kBase, kBase - kHour));
  EXPECT_TRUE(LooksLikeFatOrZoneShift(kBase, kBase + 9 * kHour + 1));
  EXPECT_FALSE(LooksLikeFatOrZoneShift(kBase, kBase + 3));
  EXPECT_FALSE(LooksLikeFatOrZoneShift(kBase, kBase + 90 * 60));
  EXPECT_FALSE(LooksLikeFatOrZoneShift(kBase, kBase + 15 * kHour));
}

// Size and CRC still decide before the time does; the tolerance only turns
// 古/新 into ○, and no tolerance gives exactly the plain marks.
TEST(TimeToleranceTest, ComparisonMarksUnderTolerance) {
  // build(2) differs from build(0) by 2 seconds on fat, 2 hours on zone and 10 seconds on far.
  // content has the same time on both sides, and size differs by 2 bytes and 2 seconds. Each pair
  // shares its CRC.
  auto build = [](int64_t shift) {
    return ListBuilder("side")
        .Add("", "fat", ".txt", 10, kBase + shift, 1)
        .Add("", "zone", ".txt", 10, kBase + shift * kHour, 2)
        .Add("", "far", ".txt", 10, kBase + 5 * shift, 3)
        .Add("", "content", ".txt", 10, kBase, 4)
        .Add("", "size", ".txt", 10 + shift, kBase + shift, 5)
        .BuildIndexed();
  };
  struct Expect {
    TimeTolerance tolerance;
    Mark fat, zone, far;
    int same;
  };
  // Each row fixes what its tolerance covers. A 2-second window fixes fat only, hour shifts fix
  // only zone's exact 2 hours, and both together fix both. A 10-second window reaches far and fat
  // but not the 2-hour zone. The last field is the expected ○ count.
  const Expect expectations[] = {
      {{}, Mark::kOlder, Mark::kOlder, Mark::kOlder, 0},
      {{2, false}, Mark::kSame, Mark::kOlder, Mark::kOlder, 1},
      {{0, true}, Mark::kOlder, Mark::kSame, Mark::kOlder, 1},
      {{2, true}, Mark::kSame, Mark::kSame, Mark::kOlder, 2},
      {{10, false}, Mark::kSame, Mark::kOlder, Mark::kSame, 2},
  };
  for (const Expect& e : expectations) {
    SCOPED_TRACE(testing::Message() << "window " << e.tolerance.windowSeconds << " hours " << e.tolerance.hourShifts);
    auto upper = build(0);
    auto lower = build(2);
    // The content differs in one pair whatever the times say.
    lower->views[View::kAsRead][3]->crc = 9;
    // The returned count holds only pairs marked ○; the content and size pairs never count,
    // whatever the tolerance.
    EXPECT_EQ(CompareBothWays(*upper, "", *lower, "", NoProgress, e.tolerance), Counted::Of(e.same));
    EXPECT_EQ(upper->views[View::kAsRead][0]->state, e.fat);
    EXPECT_EQ(upper->views[View::kAsRead][1]->state, e.zone);
    EXPECT_EQ(upper->views[View::kAsRead][2]->state, e.far);
    EXPECT_EQ(upper->views[View::kAsRead][3]->state, Mark::kCrcDiff);
    // The 2-byte size difference gives kSmaller under every tolerance, even where the 2-second
    // time difference would be forgiven.
    EXPECT_EQ(upper->views[View::kAsRead][4]->state, Mark::kSmaller);
    // The other side carries the mirrored marks.
    EXPECT_EQ(lower->views[View::kAsRead][0]->state, e.fat == Mark::kOlder ? Mark::kNewer : e.fat);
  }
}

// ReuseCrcs copies a CRC from the old list to the matching new record only when their times are
// equal under the tolerance, and returns the number of CRCs taken.
TEST(TimeToleranceTest, ReuseTakesCrcsOfFilesWithinTheTolerance) {
  auto old = ListBuilder("old")
                 .Add("", "fat", ".txt", 10, kBase, 0x1111)
                 .Add("", "zone", ".txt", 10, kBase, 0x2222)
                 .Add("", "touched", ".txt", 10, kBase, 0x3333)
                 .Build();
  auto fresh = [] {
    return ListBuilder("new")
        .AddNoCrc("", "fat", ".txt", 10, kBase + 1)
        .AddNoCrc("", "zone", ".txt", 10, kBase - kHour)
        .AddNoCrc("", "touched", ".txt", 10, kBase + 60)
        .State(Origin::kFolder)
        .Build();
  };
  auto plain = fresh();
  // Without a tolerance none of +1 second, minus one hour or +60 seconds matches.
  EXPECT_EQ(ReuseCrcs(*plain, *old), 0);
  auto windowed = fresh();
  // A 2-second window takes only fat's CRC, at +1 second.
  EXPECT_EQ(ReuseCrcs(*windowed, *old, TimeTolerance{2, false}), 1);
  EXPECT_EQ(windowed->views[View::kAsRead][0]->crc, 0x1111);
  auto shifted = fresh();
  // Hour shifts also take zone's CRC at minus one hour. touched, at +60 seconds, stays without a
  // CRC, so kCrc is not set in its validFields.
  EXPECT_EQ(ReuseCrcs(*shifted, *old, TimeTolerance{2, true}), 2);
  EXPECT_EQ(shifted->views[View::kAsRead][1]->crc, 0x2222);
  EXPECT_FALSE(shifted->views[View::kAsRead][2]->validFields & field::kCrc);
}

}  // namespace
