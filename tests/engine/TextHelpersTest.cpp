/*
 * Tests the engine's text helpers: grouped size formatting, fixed-width date parsing into a
 * std::tm, byte searches that step over double-byte characters, path and extension splitting, and
 * conversion between seconds and local time under a set zone. Each test is table-driven and names
 * its failing case with SCOPED_TRACE. The ParseDate tests start from Sentinel, so a field left
 * untouched can be told apart from one that was written.
 */
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "TempTree.h"

namespace {

// Values below 10^9 are right-aligned to 13 characters, so 1234 becomes eight spaces and "1,234".
// Values from 10^9 up to 999,999,999,999 are aligned to 15 characters.
TEST(TextHelpersTest, FormatSizeKeepsItsColumns) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "            0"},
      {999, "          999"},
      {1000, "        1,000"},
      {1234, "        1,234"},
      {999999, "      999,999"},
      {1234567, "    1,234,567"},
      {999999999, "  999,999,999"},
      {1000000000, "  1,000,000,000"},
      {2147483647, "  2,147,483,647"},
      {4294967296LL, "  4,294,967,296"},
      {999999999999LL, "999,999,999,999"},
      // From 10^12 on every digit is grouped and the column widens.
      {1000000000000LL, "1,000,000,000,000"},
      {1234567890123456LL, "1,234,567,890,123,456"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatSize(c.value), c.text);
  }
}

// FormatGrouped64 uses the same comma grouping as FormatSize but never pads, so 0 is just "0".
TEST(TextHelpersTest, FormatGrouped64HasNoPadding) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1000000, "1,000,000"},
      {1000000000, "1,000,000,000"},
      {1234567890123LL, "1,234,567,890,123"},
      {1000000000000LL, "1,000,000,000,000"},
      {1000000000000000LL, "1,000,000,000,000,000"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatGrouped64(c.value), c.text);
  }
}

// Every field gets a distinct nonzero value, so a test can see which fields ParseDate wrote and
// which it left alone.
std::tm Sentinel() {
  std::tm tm{};
  tm.tm_year = 1;
  tm.tm_mon = 2;
  tm.tm_mday = 3;
  tm.tm_hour = 4;
  tm.tm_min = 5;
  tm.tm_sec = 6;
  tm.tm_isdst = 7;
  tm.tm_wday = 5;
  tm.tm_yday = 77;
  return tm;
}

// A 19-byte text has a four-digit year stored minus 1900 (2000 becomes 100); a 17-byte text keeps
// its two digits (99 stays 99, 00 becomes 0). Months are stored minus one, and the separator bytes
// are not checked, as the x/y/z case shows.
TEST(TextHelpersTest, ParseDateReadsBothLengths) {
  struct Case {
    const char* text;
    int year, mon, mday, hour, min, sec;
  } cases[] = {
      {"2000/01/31 23:59:58", 100, 0, 31, 23, 59, 58}, {"2038-01-19 03:14:08", 138, 0, 19, 3, 14, 8},
      {"99/12/31 00:00:00", 99, 11, 31, 0, 0, 0},      {"00/01/01 12:30:45", 0, 0, 1, 12, 30, 45},
      {"1999x12y31z01a02b03", 99, 11, 31, 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::tm tm = Sentinel();
    EXPECT_TRUE(ParseDate(c.text, tm));
    EXPECT_EQ(tm.tm_year, c.year);
    EXPECT_EQ(tm.tm_mon, c.mon);
    EXPECT_EQ(tm.tm_mday, c.mday);
    EXPECT_EQ(tm.tm_hour, c.hour);
    EXPECT_EQ(tm.tm_min, c.min);
    EXPECT_EQ(tm.tm_sec, c.sec);
    // Each parsed text sets tm_isdst to -1, whatever it held before.
    EXPECT_EQ(tm.tm_isdst, -1);
    EXPECT_EQ(tm.tm_wday, 5);  // untouched
    EXPECT_EQ(tm.tm_yday, 77);
  }
}

// Each field is read as strtol reads the field's bytes alone: blanks,
// signs, stray letters and NUL bytes included.
TEST(TextHelpersTest, ParseDateFieldsReadAsStrtol) {
  // The field is cut out as its own string first, so a NUL byte inside it ends strtol's reading
  // there too.
  auto strtolField = [](const std::string& text, size_t pos, size_t width) {
    std::string field = text.substr(pos, width);
    return static_cast<int>(std::strtol(field.c_str(), nullptr, 10));
  };
  const char alphabet[] = {'0', '1', '5', '9', ' ', '\t', '\v', '+', '-', 'x', '/', '\0', '\x82'};
  // The fixed seed and the linear congruential step make the 20000 texts the same on every run;
  // bits from 16 up pick each byte from the alphabet.
  unsigned seed = 20261217;
  for (int round = 0; round < 20000; ++round) {
    // Odd rounds make 19-byte texts and even rounds 17-byte ones, the two lengths ParseDate
    // accepts, so every text must parse.
    const size_t length = round % 2 ? 19 : 17;
    std::string text(length, '0');
    for (char& c : text) {
      seed = seed * 1103515245u + 12345u;
      c = alphabet[(seed >> 16) % sizeof alphabet];
    }
    std::tm tm{};
    ASSERT_TRUE(ParseDate(text, tm));
    const size_t year = length == 19 ? 4 : 2;
    SCOPED_TRACE(::testing::PrintToString(text));
    // With a year width w, the month starts at w+1, the day at w+4, the hour at w+7, the minute at
    // w+10 and the second at w+13. For a 19-byte text, the seconds are bytes 17..18.
    EXPECT_EQ(tm.tm_year, strtolField(text, 0, year) - (year == 4 ? 1900 : 0));
    EXPECT_EQ(tm.tm_mon, strtolField(text, year + 1, 2) - 1);
    EXPECT_EQ(tm.tm_mday, strtolField(text, year + 4, 2));
    EXPECT_EQ(tm.tm_hour, strtolField(text, year + 7, 2));
    EXPECT_EQ(tm.tm_min, strtolField(text, year + 10, 2));
    EXPECT_EQ(tm.tm_sec, strtolField(text, year + 13, 2));
  }
}

// Any length other than 17 or 19 returns false and leaves every byte of tm as it was, checked with
// memcmp against a fresh Sentinel.
TEST(TextHelpersTest, ParseDateLeavesOtherLengthsAlone) {
  for (const char* text : {"", "2000/01/31 23:59:5", "2000/01/31 23:59:58 ", "99/12/31 00:00:0"}) {
    SCOPED_TRACE(text);
    std::tm tm = Sentinel();
    EXPECT_FALSE(ParseDate(text, tm));
    std::tm expected = Sentinel();
    EXPECT_EQ(std::memcmp(&tm, &expected, sizeof tm), 0);
  }
}

TEST(TextHelpersTest, CharacterSearchesSkipDoubleByteCharacters) {
  const std::string po = "\x83\x7C\x83\x7C|x";  // ポポ|x: both second bytes are 0x7C
  // The byte after a lead byte is skipped as part of its character, so the first real bar is at
  // offset 4 and only one is counted.
  EXPECT_EQ(FindChar(po, '|'), 4);
  EXPECT_EQ(CountChar(po, '|'), 1);
  const std::string hyo = "A\x95\x5C\\B\\";  // A表\B\ : the second byte of 表 is 0x5C
  // Offset 3 is the real backslash after the two-byte character; the trailing one brings the count
  // to 2.
  EXPECT_EQ(FindChar(hyo, '\\'), 3);
  EXPECT_EQ(CountChar(hyo, '\\'), 2);
  // Not found, the empty text included, gives -1.
  EXPECT_EQ(FindChar("", '|'), -1);
  EXPECT_EQ(FindChar("abc", '|'), -1);
  EXPECT_EQ(CountChar("a|b|c|", '|'), 3);
  // A lead byte at the very end is a single byte of its own.
  EXPECT_EQ(FindChar("|\x83", '|'), 0);
}

// A folder path gives its last name, and a file path gives the folder holding the file. A text
// with no backslash, and the lone root, give an empty name, while the drive root gives its letter.
// A 0x5C second byte is never taken for a separator.
TEST(TextHelpersTest, LastFolderName) {
  struct Case {
    const char* name;
    std::string path;
    std::string expected;
  } cases[] = {
      {"folder path", "C:\\data\\photos\\", "photos"},
      {"file path", "C:\\data\\photos\\img.jpg", "photos"},
      {"drive root", "C:\\", "C"},
      {"no separator", "photos", ""},
      {"empty", "", ""},
      {"internal Linux folder", "\\home\\u\\data\\", "data"},
      {"Linux root", "\\", ""},
      {"relative", "data\\", "data"},
      {"ends in 0x5C second byte", "\\home\\\x95\x5C\\", "\x95\x5C"},
      {"name ending in 0x5C second byte", "\\a\\x\x95\x5C\\f.txt", "x\x95\x5C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LastFolderName(c.path), c.expected);
  }
}

// DirPart keeps the text up to and including its last real backslash. A 260-byte path still works,
// but a 261-byte path gives an empty result.
TEST(TextHelpersTest, DirPart) {
  struct Case {
    const char* name;
    std::string path;
    std::string expected;
  } cases[] = {
      {"file path", "\\home\\u\\list.lft", "\\home\\u\\"},
      {"folder path", "\\home\\u\\", "\\home\\u\\"},
      {"no backslash", "list.lft", ""},
      {"file name ends in 0x5C second byte", "\\home\\u\\\x95\x5C", "\\home\\u\\"},
      {"260 bytes", "\\" + std::string(259, 'a'), "\\"},
      {"261 bytes", "\\" + std::string(260, 'a'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DirPart(c.path), c.expected);
  }
}

// The split is at the last dot of the whole text, even a dot in a folder name, and a leading dot
// leaves the name empty. The name part is also returned, and both outputs are overwritten, as the
// "old" values show.
TEST(TextHelpersTest, SplitExt) {
  struct Case {
    const char* text;
    const char* name;
    const char* ext;
  } cases[] = {
      {"list.lft", "list", ".lft"},
      {"archive.tar.gz", "archive.tar", ".gz"},
      {"README", "README", ""},
      {".hidden", "", ".hidden"},
      {"name.", "name", "."},
      {"\\dir.d\\file", "\\dir", ".d\\file"},  // the dot of the folder
      {"\x95\x5C.lf", "\x95\x5C", ".lf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string name = "old", ext = "old";
    EXPECT_EQ(SplitExt(c.text, name, ext), c.name);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ext, c.ext);
  }
}

// ScopedTimeZone sets the zone for one case. Times beyond 32 bits and before zero check the 64-bit
// path. The POSIX text JST-9 means nine hours ahead, and the two CET cases fall on either side of
// the daylight switch, at two hours and one hour ahead.
TEST(TextHelpersTest, LocalTimesAre64Bit) {
  struct Case {
    const char* zone;
    int64_t seconds;
    const char* slash;
    const char* dash;
  } cases[] = {
      {"UTC0", 0, "1970/01/01 00:00:00", "1970-01-01 00:00:00"},
      {"JST-9", 0, "1970/01/01 09:00:00", "1970-01-01 09:00:00"},
      {"UTC0", 2147483648LL, "2038/01/19 03:14:08", "2038-01-19 03:14:08"},
      {"UTC0", 4102444800LL, "2100/01/01 00:00:00", "2100-01-01 00:00:00"},
      {"UTC0", -86400, "1969/12/31 00:00:00", "1969-12-31 00:00:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1625133600LL, "2021/07/01 12:00:00", "2021-07-01 12:00:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1609502400LL, "2021/01/01 13:00:00", "2021-01-01 13:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.slash);
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(FormatLocalTime(c.seconds, '/'), c.slash);
    EXPECT_EQ(FormatLocalTime(c.seconds, '-'), c.dash);
    std::tm tm{};
    ASSERT_TRUE(ParseDate(c.slash, tm));
    tm.tm_isdst = 0;  // a stale flag must not shift the result
    // Parsing the formatted text and converting it back must restore the original seconds.
    EXPECT_EQ(LocalToSeconds(tm), c.seconds);
  }
}

}  // namespace
