#include "TimeTolerance.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kFatStep = 2;

// |a - b| without overflow, saturated at INT64_MAX.
uint64_t Distance(int64_t a, int64_t b) {
  return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

// Whether the distance lies within window of a whole number of hours up to
// 14 (0 included).
bool NearWholeHours(uint64_t distance, uint64_t window) {
  uint64_t hours = distance / kHour;
  uint64_t below = distance - hours * kHour;  // to the whole hour beneath
  uint64_t above = kHour - below;             // to the whole hour above
  if (hours <= TimeTolerance::kMaxHourShift && below <= window) return true;
  return hours + 1 <= TimeTolerance::kMaxHourShift && above <= window;
}

}  // namespace

bool TimeTolerance::Equal(int64_t a, int64_t b) const {
  if (a == b) return true;
  uint64_t distance = Distance(a, b);
  uint64_t window = windowSeconds > 0 ? static_cast<uint64_t>(windowSeconds) : 0;
  if (distance <= window) return true;
  return hourShifts && NearWholeHours(distance, window);
}

bool LooksLikeFatOrZoneShift(int64_t a, int64_t b) {
  return NearWholeHours(Distance(a, b), kFatStep);
}
