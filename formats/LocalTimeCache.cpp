#include "LocalTimeCache.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "TextHelpers.h"

// A day's slot holds midnight * 4 + kind, 0 while not yet converted; kind 1:
// 86400 seconds of one UTC offset, 2: any other day. Whichever reader meets
// a day first writes it, always the same value. The slots come from calloc:
// pages of days never met are never touched.
struct LocalTimeCache::Days {
  std::string zone;  // what the table was made for
  int64_t* slots = nullptr;

  explicit Days(std::string z)
      : zone(std::move(z)), slots(static_cast<int64_t*>(std::calloc(kDayCount, sizeof(int64_t)))) {}
  ~Days() { std::free(slots); }
  Days(const Days&) = delete;
  Days& operator=(const Days&) = delete;
};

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

namespace {

// What the local time depends on now: TZ, or the zone file it falls back to.
std::string ZoneKey() {
  if (const char* tz = std::getenv("TZ")) return std::string("TZ=") + tz;
  struct stat st;
  if (stat("/etc/localtime", &st) != 0) return "no zone file";
  return "zone file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + " " +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace

LocalTimeCache::LocalTimeCache() {
  static std::mutex mutex;
  static std::shared_ptr<Days> current;
  std::string zone = ZoneKey();
  std::lock_guard<std::mutex> lock(mutex);
  if (!current || current->zone != zone) current = std::make_shared<Days>(std::move(zone));
  days_ = current;
}

int64_t LocalTimeCache::ToSeconds(const std::tm& tm) {
  if (!IsPlain(tm)) return LocalToSeconds(tm);
  const int64_t day = DayNumber(static_cast<int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday);
  if (day < kFirstDay || day >= kFirstDay + kDayCount || !days_->slots) return LocalToSeconds(tm);
  std::atomic_ref<int64_t> slot(days_->slots[day - kFirstDay]);
  int64_t packed = slot.load(std::memory_order_relaxed);
  if (packed == 0) {
    std::tm start{};
    start.tm_year = tm.tm_year;
    start.tm_mon = tm.tm_mon;
    start.tm_mday = tm.tm_mday;
    start.tm_isdst = -1;
    std::tm next = start;
    next.tm_mday += 1;
    const int64_t midnight = LocalToSeconds(start);
    packed = midnight * 4 + (LocalToSeconds(next) - midnight == 86400 ? 1 : 2);
    slot.store(packed, std::memory_order_relaxed);
  }
  const int64_t kind = packed & 3;
  if (kind != 1) return LocalToSeconds(tm);
  return (packed - kind) / 4 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}
