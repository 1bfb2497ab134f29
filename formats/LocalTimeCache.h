// Local broken-down time to seconds since 1970 UTC, as LocalToSeconds gives
// it, fast for many times of the same days: the conversion of the standard
// library can cost microseconds a call (it re-checks the time-zone file
// when TZ is unset), so each day's midnight is converted once and a time
// within a day without a change of UTC offset is midnight plus its seconds.
// Every day met stays known, in a table indexed by the day's number, so a
// list spanning decades costs two conversions per distinct day whatever the
// order of its times.
// Keep one cache per read: it assumes the time zone does not change.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

class LocalTimeCache {
 public:
  int64_t ToSeconds(const std::tm& tm);

 private:
  struct Day {
    int64_t midnight = 0;
    int8_t kind = 0;  // 0 not yet converted, 1 86400 seconds of one UTC offset, 2 any other day
  };
  // Days from 1900-01-01 to 2199-12-31 have a slot; times outside them are
  // converted one by one. The table comes from calloc: pages of days never
  // met are never touched.
  static constexpr int64_t kFirstDay = -25567;  // 1900-01-01, counted from 1970-01-01
  static constexpr int64_t kDayCount = 109573;
  struct Free {
    void operator()(Day* days) const { std::free(days); }
  };
  std::unique_ptr<Day[], Free> days_;
};
