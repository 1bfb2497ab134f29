// Local broken-down time to seconds since 1970 UTC, as LocalToSeconds gives
// it, fast for many times of the same days: the conversion of the standard
// library can cost microseconds a call (it re-checks the time-zone file
// when TZ is unset), so each day's midnight is converted once and a time
// within a day without a change of UTC offset is midnight plus its seconds.
// Every day met stays known, in a table indexed by the day's number, so a
// list spanning decades costs two conversions per distinct day whatever the
// order of its times.
// The table is shared by every cache of the process made for the same time
// zone (TZ, or the zone file when TZ is unset, as it is when the cache is
// made), so readers on two threads convert each day once between them.
// Keep one cache per read: it assumes the time zone does not change during
// the read.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

class LocalTimeCache {
 public:
  LocalTimeCache();
  int64_t ToSeconds(const std::tm& tm);

  // Days from 1900-01-01 to 2199-12-31 have a slot; times outside them are
  // converted one by one.
  static constexpr int64_t kFirstDay = -25567;  // 1900-01-01, counted from 1970-01-01
  static constexpr int64_t kDayCount = 109573;

 private:
  struct Days;
  std::shared_ptr<Days> days_;
};
