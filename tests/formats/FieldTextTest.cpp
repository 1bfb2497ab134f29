// Number and time texts of the list files.
#include "FieldText.h"

#include <gtest/gtest.h>

#include <random>

#include "FormatsTestSupport.h"
#include "TextHelpers.h"

namespace {

// Leading blanks and '+' are skipped and parsing stops at the first non-digit, as " \t+12x" gives
// 12. A magnitude beyond 32 bits gives 0xFFFFFFFF in either sign, and "-1" wraps to the same
// value. A sign or "0x" prefix with no digit after it gives 0.
TEST(FieldTextTest, ParsesNumbersAsStrtoul) {
  struct Case {
    const char* text;
    int base;
    uint32_t value;
  } cases[] = {
      {"", 10, 0},
      {"12", 10, 12},
      {" \t+12x", 10, 12},
      {"-1", 10, 0xFFFFFFFFu},
      {"99999999999", 10, 0xFFFFFFFFu},
      {"-99999999999", 10, 0xFFFFFFFFu},
      {"0x1f", 16, 0x1F},
      {"0X", 16, 0},
      {"0xg", 16, 0},
      {"ABCD", 16, 0xABCD},
      {"--1", 10, 0},
      {"- 1", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseUnsigned32(c.text, c.base), c.value);
  }
}

TEST(FieldTextTest, WritesColumns) {
  std::string out;
  // Width 10 pads 42 with eight blanks. The eleven digits of 12345678901 overflow the width and
  // are written whole, and width 0 writes "-5" bare. A CRC is four upper-case hex digits, so 0
  // becomes "0000".
  AppendDecimal(out, 42, 10);
  AppendDecimal(out, 12345678901LL, 10);
  AppendDecimal(out, -5, 0);
  AppendCrc(out, 0x0A1F);
  AppendCrc(out, 0);
  EXPECT_EQ(out, "        4212345678901-50A1F0000");
}

TEST(FieldTextTest, LocalTimeAsTheTextHelpersWriteIt) {
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    // Seed 7 fixes the sequence, so a failing time recurs on every run.
    int64_t t = static_cast<int64_t>(random() % 8000000000ULL) - 2000000000;  // 1906 .. 2223
    for (char sep : {'/', '-'}) {
      std::string out;
      ASSERT_TRUE(AppendLocalTime(out, t, sep));
      ASSERT_EQ(out, FormatLocalTime(t, sep)) << t;
    }
  }
  std::string out;
  EXPECT_FALSE(AppendLocalTime(out, 253402300800LL, '/'));  // year 10000
  EXPECT_TRUE(AppendLocalTime(out, -62000000000LL, '/'));   // year 5, written with four digits
  // The refused year-10000 call appended nothing, so out holds only the year-5 text.
  EXPECT_EQ(out, "0005/04/19 10:46:40");
}

}  // namespace
