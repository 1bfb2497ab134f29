#include "LocalTimeCache.h"

#include <limits>

#include "TextHelpers.h"

namespace {

bool IsLeapYear(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && IsLeapYear(year) ? 29 : kDays[month];
}

// Whether the fields need no normalising (no month 13, no second 60 ...).
bool IsPlain(const std::tm& tm) {
  return tm.tm_mon >= 0 && tm.tm_mon < 12 && tm.tm_mday >= 1 &&
         tm.tm_mday <= DaysInMonth(static_cast<int64_t>(tm.tm_year) + 1900, tm.tm_mon) && tm.tm_hour >= 0 &&
         tm.tm_hour < 24 && tm.tm_min >= 0 && tm.tm_min < 60 && tm.tm_sec >= 0 && tm.tm_sec < 60;
}

}  // namespace

LocalTimeCache::LocalTimeCache() {
  for (Day& day : days_) day = {std::numeric_limits<int64_t>::min(), 0, false};
}

int64_t LocalTimeCache::ToSeconds(const std::tm& tm) {
  if (!IsPlain(tm)) return LocalToSeconds(tm);
  int64_t key = (static_cast<int64_t>(tm.tm_year) * 12 + tm.tm_mon) * 32 + tm.tm_mday;
  Day& day = days_[static_cast<uint64_t>(key) % kSlots];
  if (day.key != key) {
    std::tm start{};
    start.tm_year = tm.tm_year;
    start.tm_mon = tm.tm_mon;
    start.tm_mday = tm.tm_mday;
    start.tm_isdst = -1;
    std::tm next = start;
    next.tm_mday += 1;
    int64_t midnight = LocalToSeconds(start);
    day = {key, midnight, LocalToSeconds(next) - midnight == 86400};
  }
  if (!day.uniform) return LocalToSeconds(tm);
  return day.midnight + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}
