// The day cache of the time conversion against the standard conversion it
// stands in for.
#include "LocalTimeCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>
#include <utility>

#include "FormatsTestSupport.h"
#include "TextHelpers.h"

namespace {

TEST(LocalTimeCacheTest, AgreesWithTheStandardConversion) {
  struct Zone {
    const char* tz;
  } zones[] = {{"JST-9"},
               {"CET-1CEST,M3.5.0,M10.5.0/3"},
               {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"},
               {"EST5EDT,M3.2.0,M11.1.0"},
               {"America/New_York"},
               {"Europe/Berlin"},
               {"Asia/Tokyo"}};
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.tz);
    ScopedTimeZone zone(z.tz);
    LocalTimeCache cache;
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
      std::tm tm{};
      tm.tm_year = 60 + static_cast<int>(random() % 100);
      tm.tm_mon = static_cast<int>(random() % 13);  // 12 needs normalising
      tm.tm_mday = 1 + static_cast<int>(random() % 31);
      tm.tm_hour = static_cast<int>(random() % 25);
      tm.tm_min = static_cast<int>(random() % 60);
      tm.tm_sec = static_cast<int>(random() % 61);
      tm.tm_isdst = -1;
      int64_t expected = LocalToSeconds(tm);
      int64_t got = cache.ToSeconds(tm);
      if (got == expected) continue;
      // Only a time of an hour that repeats may differ: by the offset change,
      // and both readings give the same local time back.
      EXPECT_EQ(std::abs(got - expected) % 1800, 0) << asctime(&tm);
      EXPECT_EQ(FormatLocalTime(got, '-'), FormatLocalTime(expected, '-')) << asctime(&tm);
    }
  }
}

// Caches made for one zone share their days, on any thread; a cache made
// after the zone changed starts afresh.
TEST(LocalTimeCacheTest, SharedDaysFollowTheZone) {
  auto midnightOf = [](int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    LocalTimeCache cache;
    return cache.ToSeconds(tm);
  };
  {
    ScopedTimeZone zone("JST-9");
    EXPECT_EQ(midnightOf(2020, 1, 1), 1577804400);
    int64_t seen[2] = {};
    std::thread a([&] { seen[0] = midnightOf(2021, 6, 1); });
    std::thread b([&] { seen[1] = midnightOf(2021, 6, 1); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], 1622473200);
    EXPECT_EQ(seen[1], 1622473200);
  }
  ScopedTimeZone zone("UTC0");
  EXPECT_EQ(midnightOf(2020, 1, 1), 1577836800);
}

// Every 10 minutes of the days around the clock changes of 2021, the times
// of each day visited out of order and more than once: the cache keeps
// every day it met, so a day seen again must give the same answer.
TEST(LocalTimeCacheTest, AgreesAroundClockChanges) {
  struct Zone {
    const char* tz;
    int springMonth, springDay, autumnMonth, autumnDay;  // 2021
  } zones[] = {{"America/New_York", 2, 14, 10, 7}, {"Europe/Berlin", 2, 28, 9, 31}, {"Asia/Tokyo", 2, 14, 10, 7}};
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.tz);
    ScopedTimeZone zone(z.tz);
    LocalTimeCache cache;
    for (int pass = 0; pass < 2; ++pass) {
      for (auto [month, day] : {std::pair{z.autumnMonth, z.autumnDay}, std::pair{z.springMonth, z.springDay}}) {
        for (int offset : {1, 0, -1}) {
          for (int minute = 0; minute < 24 * 60; minute += 10) {
            std::tm tm{};
            tm.tm_year = 121;
            tm.tm_mon = month;
            tm.tm_mday = day + offset;
            tm.tm_hour = minute / 60;
            tm.tm_min = minute % 60;
            tm.tm_sec = 7;
            tm.tm_isdst = -1;
            int64_t expected = LocalToSeconds(tm);
            int64_t got = cache.ToSeconds(tm);
            if (got != expected) {  // only an hour that repeats may be read either way
              EXPECT_EQ(std::abs(got - expected), 3600) << asctime(&tm);
              EXPECT_EQ(FormatLocalTime(got, '-'), FormatLocalTime(expected, '-')) << asctime(&tm);
            }
          }
        }
      }
    }
  }
}

}  // namespace
