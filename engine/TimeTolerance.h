// How far apart two modification times may lie and still count as the same
// time. Copies onto FAT disks keep times in 2-second steps, and disks that
// store local time shift every time by whole hours when the time zone or
// summer time changes; both make identical files look older or newer.
#pragma once

#include <cstdint>

struct TimeTolerance {
  static constexpr int kMaxHourShift = 14;  // the widest offset between time zones

  int64_t windowSeconds = 0;  // |a - b| <= window counts as equal
  bool hourShifts = false;    // also |a - b - k * 3600| <= window for |k| <= 14

  // Without a window or hour shifts only equal times are equal.
  bool Any() const { return windowSeconds > 0 || hourShifts; }
  bool Equal(int64_t a, int64_t b) const;
};

// Whether two times differ by at most two seconds or by whole hours (up to
// 14) within two seconds: the differences a FAT disk or a time-zone shift
// leaves, whatever tolerance is in use.
bool LooksLikeFatOrZoneShift(int64_t a, int64_t b);
