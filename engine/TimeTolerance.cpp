#include "TimeTolerance.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kFatStep = 2;

// |a - b| without overflow, saturated at INT64_MAX.
uint64_t Distance(int64_t a, int64_t b) {
  return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

// Whether the distance lies within window of k whole hours for some k from
// 0 to 14. |distance - k * 3600| falls and then rises with k, so the nearest
// whole hours below and above, each held to 0..14, are the ones to try.
bool NearWholeHours(uint64_t distance, uint64_t window) {
  constexpr uint64_t kMaxHours = TimeTolerance::kMaxHourShift;
  const uint64_t below = std::min(distance / kHour, kMaxHours);
  const uint64_t above = std::min(below + 1, kMaxHours);
  for (uint64_t hours : {below, above}) {
    const uint64_t shift = hours * kHour;
    if ((distance >= shift ? distance - shift : shift - distance) <= window) return true;
  }
  return false;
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
