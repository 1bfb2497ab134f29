// Local broken-down time to seconds since 1970 UTC, as LocalToSeconds gives
// it, fast for many times of the same days: the conversion of the standard
// library can cost microseconds a call (it re-checks the time-zone file
// when TZ is unset), so each day's midnight is converted once and a time
// within a day without a change of UTC offset is midnight plus its seconds.
// Keep one cache per read: it assumes the time zone does not change.
#pragma once

#include <cstdint>
#include <ctime>

class LocalTimeCache {
 public:
  LocalTimeCache();
  int64_t ToSeconds(const std::tm& tm);

 private:
  static constexpr int kSlots = 1024;
  struct Day {
    int64_t key;
    int64_t midnight;
    bool uniform;  // the day has 86400 seconds of one UTC offset
  };
  Day days_[kSlots];
};
