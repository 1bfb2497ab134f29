#include "LocalTimeCache.h"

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

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar
// (month 1..12).
int64_t DayNumber(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

int64_t LocalTimeCache::ToSeconds(const std::tm& tm) {
  if (!IsPlain(tm)) return LocalToSeconds(tm);
  const int64_t day = DayNumber(static_cast<int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday);
  if (day < kFirstDay || day >= kFirstDay + kDayCount) return LocalToSeconds(tm);
  if (!days_) {
    days_.reset(static_cast<Day*>(std::calloc(kDayCount, sizeof(Day))));
    if (!days_) return LocalToSeconds(tm);
  }
  Day& slot = days_[day - kFirstDay];
  if (slot.kind == 0) {
    std::tm start{};
    start.tm_year = tm.tm_year;
    start.tm_mon = tm.tm_mon;
    start.tm_mday = tm.tm_mday;
    start.tm_isdst = -1;
    std::tm next = start;
    next.tm_mday += 1;
    slot.midnight = LocalToSeconds(start);
    slot.kind = LocalToSeconds(next) - slot.midnight == 86400 ? 1 : 2;
  }
  if (slot.kind != 1) return LocalToSeconds(tm);
  return slot.midnight + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}
