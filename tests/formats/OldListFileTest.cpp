// format::kOldList, the old list file: hand-made fixtures, malformed lines, the exact
// written bytes and round trips.
#include "OldListFile.h"

#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "ListFormats.h"

namespace {

// Each test runs with the zone fixed to JST-9, so the times in fixtures and in written lines
// convert at a known offset whatever the host's zone. Each test also gets its own temporary tree
// for fixture files.
class OldListFileTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{"JST-9"};
  TempTree tree_;
  ListFile list_{0};
};

TEST_F(OldListFileTest, ReadsHandMadeLines) {
  // Bare LF and CR LF mixed, a stray CR, Shift-JIS second bytes '\' and '|',
  // a 17-character time, a 32-bit writer's negative size, a lower-case CRC,
  // a size beyond 32 bits, and a last line without line end.
  std::string bytes =
      "|report|.txt|12345|2000/01/23 09:05:03|\r\n"
      "sub\\" +
      kSo + "\\|" + kPo +
      "name|.dat|-1294967296|99/12/31 00:00:00|0a1F\n"
      "big\\|movie|.mkv|12345678901234|2000/01/23 09:05:03|FFFF\r\n"
      "x\r|y||||\r\n"
      "last|file|.txt|7|2000/01/23 09:05:03|0A1F";
  std::string path = WriteFixture(tree_, "a.lf", bytes);
  ASSERT_EQ(ReadOldListFile(list_, path, NoProgress), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"", "report", ".txt", 12345, kJan23, std::nullopt}),
      Describe({"sub\\" + kSo + "\\", kPo + "name", ".dat", 3000000000LL, 946566000, 0x0A1F}),
      Describe({"big\\", "movie", ".mkv", 12345678901234LL, kJan23, 0xFFFF}),
      Describe({"x", "y", "", std::nullopt, std::nullopt, std::nullopt}),
      Describe({"last", "file", ".txt", 7, kJan23, 0x0A1F}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);
  EXPECT_EQ(list_.validFields, 7u);  // one record lacks size, time and CRC
  EXPECT_EQ(list_.LFState, Origin::kListFile);
  // Serial numbers count from 1 in the order the lines were read, so the record from the first
  // line has serial 1.
  for (int i = 0; i < list_.NowN; ++i) EXPECT_EQ(list_.views[View::kAsRead][i]->serial, i + 1);
}

// Each case puts a Ctrl-Z at a different place, and nothing after it is parsed. That is why the
// garbage line in the first case raises no format error and the case yields one record.
TEST_F(OldListFileTest, ControlZEndsTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int records;
  } cases[] = {
      {"after a line end",
       std::string("a|b|c|1||\r\n\x1A"
                   "garbage without separators\r\n"),
       1},
      {"inside the last line",
       std::string("a|b|c|1||\r\nd|e|f|2||\x1A"
                   "rest"),
       2},
      {"at the start",
       std::string("\x1A"
                   "a|b|c|1||\r\n"),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list per case, since a shared list would carry records over from one case to the
    // next.
    ListFile list(0);
    ASSERT_EQ(ReadOldListFile(list, WriteFixture(tree_, "z.lf", c.bytes), NoProgress), Rc::kOk);
    EXPECT_EQ(list.NowN, c.records);
  }
}

// Each case breaks one limit of the widest accepted line. Each text field may hold at most 255
// bytes and the three at most 260 together. A size holds at most 19 digits, a time is empty or 17
// or 19 characters, and a CRC is empty or exactly 4 characters.
TEST_F(OldListFileTest, MalformedLinesAreRejected) {
  const std::string good = "a|b|c|1|2000/01/23 09:05:03|0A1F\r\n";
  struct Case {
    const char* name;
    std::string line;
  } cases[] = {
      {"empty line", "\r\n"},
      {"no separator", "abc\r\n"},
      {"no fourth separator", "a|b|c|1\r\n"},
      {"no fifth separator", "a|b|c|1|2000/01/23 09:05:03\r\n"},
      {"folder of 256 bytes", std::string(256, 'f') + "|b|c|1||\r\n"},
      {"name of 256 bytes", "a|" + std::string(256, 'n') + "|c|1||\r\n"},
      {"extension of 256 bytes", "a|b|" + std::string(256, 'e') + "|1||\r\n"},
      {"size of 20 bytes", "a|b|c|" + std::string(20, '1') + "||\r\n"},
      {"time of 18 bytes", "a|b|c|1|2000/01/23 09:05:0||\r\n"},
      {"time of 20 bytes", "a|b|c|1|2000/01/23 09:05:033|\r\n"},
      {"CRC of 5 bytes", "a|b|c|1||0A1F0\r\n"},
      {"CRC of 3 bytes", "a|b|c|1||0A1\r\n"},
      {"seventh field", "a|b|c|1||0A1F|\r\n"},
      {"seventh field inside 4 bytes", "a|b|c|1||0A|1\r\n"},
      {"texts over 260 bytes",
       std::string(100, 'f') + "|" + std::string(100, 'n') + "|" + std::string(61, 'e') + "|1||\r\n"},
      {"NUL in a name", std::string("a|b\0c|.d|1||\r\n", 14)},
      {"line of 400 bytes", std::string(200, 'f') + "|" + std::string(200, 'n') + "|.x|1||\r\n"},
  };
  for (const Case& c : cases) {
    for (bool atEnd : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (atEnd ? ", last line" : ", between records"));
      ListFile list(0);
      // Every bad line follows one good line, and in the first pass another good line follows it.
      // The reader must stop at the bad line rather than skip it, so either way exactly one record
      // is kept.
      std::string bytes = atEnd ? good + c.line : good + c.line + good;
      EXPECT_EQ(ReadOldListFile(list, WriteFixture(tree_, "bad.lf", bytes), NoProgress), Rc::kBadFormat);
      EXPECT_EQ(list.NowN, 1);  // the records before the bad line stay for the owner to destroy
      EXPECT_EQ(list.LFState, Origin::kNone);
    }
  }
}

TEST_F(OldListFileTest, LongestValidLineReadsWhole) {
  // 255 + 2 + 3 bytes of text with the longest size and time: 307 bytes.
  std::string folder = std::string(254, 'f') + "\\";
  // The size is INT64_MAX, 19 digits, the most a size field may hold.
  std::string line = folder + "|ab|.xy|9223372036854775807|2000/01/23 09:05:03|ABCD";
  ASSERT_EQ(ReadOldListFile(list_, WriteFixture(tree_, "long.lf", line), NoProgress), Rc::kOk);
  ASSERT_EQ(list_.NowN, 1);
  EXPECT_EQ(Describe(*list_.views[View::kAsRead][0]), Describe({folder, "ab", ".xy", INT64_MAX, kJan23, 0xABCD}));
}

// Records take more room than such short lines: the reader's room, sized
// from the file, is outgrown and every record still reads whole.
TEST_F(OldListFileTest, ManyShortLinesReadWhole) {
  std::string bytes;
  constexpr int kLines = 100000;
  for (int i = 0; i < kLines; ++i)
    bytes +=
        std::string(1, static_cast<char>('a' + i % 26)) + "|" + std::to_string(i) + "||1|2000/01/23 09:05:03|0000\n";
  ASSERT_EQ(ReadOldListFile(list_, WriteFixture(tree_, "short.lf", bytes), NoProgress), Rc::kOk);
  ASSERT_EQ(list_.NowN, kLines);
  // Spot-checks the first two records, the last one and one deep inside, so records stored after
  // the reader's room was outgrown are compared too.
  for (int i : {0, 1, 65535, kLines - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Describe(*list_.views[View::kAsRead][i]),
              Describe({std::string(1, static_cast<char>('a' + i % 26)), std::to_string(i), "", 1, kJan23, 0}));
  }
}

// The expected sizes follow a signed 64-bit conversion that skips leading spaces, takes a sign,
// stops at the first non-digit and clamps at INT64_MAX. A negative value is then mapped into 32
// bits: -1 becomes 4294967295, and the hand-made -1294967296 becomes 2^32 - 1294967296 =
// 3000000000.
TEST_F(OldListFileTest, NumbersReadAsTheStandardConversionDoes) {
  struct Case {
    const char* field;
    int64_t size;
  } sizes[] = {
      {"0", 0},
      {"  42", 42},
      {"+42", 42},
      {"42abc", 42},
      {"abc", 0},
      {"-1", 4294967295LL},
      {"-2147483648", 2147483648LL},
      {"4294967296", 4294967296LL},
      {"9999999999999999999", INT64_MAX},
  };
  std::string bytes;
  for (const Case& c : sizes) bytes += std::string("a|b|c|") + c.field + "||\r\n";
  ASSERT_EQ(ReadOldListFile(list_, WriteFixture(tree_, "n.lf", bytes), NoProgress), Rc::kOk);
  ASSERT_EQ(list_.NowN, static_cast<int>(std::size(sizes)));
  for (int i = 0; i < list_.NowN; ++i) {
    SCOPED_TRACE(sizes[i].field);
    EXPECT_EQ(list_.views[View::kAsRead][i]->size, sizes[i].size);
  }
  // Every CRC field is read as a number; only a hex number to the field's
  // end counts as a checksum that a new list may take over.
  const struct {
    const char* field;
    uint16_t crc;
    bool hex;
  } crcCases[] = {
      {"0x1F", 0x1F, true}, {" abc", 0xABC, true}, {"-001", 0xFFFF, false},
      {"ZZZZ", 0, false},   {"12ZZ", 0x12, false}, {"00d1", 0xD1, true},
  };
  // The CRC lines leave size and time empty, so only the CRC field differs between them.
  bytes.clear();
  for (const auto& c : crcCases) bytes += std::string("a|b|c|||") + c.field + "\r\n";
  ListFile crcs(0);
  ASSERT_EQ(ReadOldListFile(crcs, WriteFixture(tree_, "c.lf", bytes), NoProgress), Rc::kOk);
  ASSERT_EQ(crcs.NowN, static_cast<int>(std::size(crcCases)));
  for (int i = 0; i < crcs.NowN; ++i) {
    SCOPED_TRACE(crcCases[i].field);
    EXPECT_EQ(crcs.views[View::kAsRead][i]->crc, crcCases[i].crc);
    EXPECT_TRUE(crcs.views[View::kAsRead][i]->validFields & field::kCrc);
    // '-001' reads as -1 cut to 16 bits, 0xFFFF, yet its sign keeps it from counting as hex.
    // '12ZZ' stops at the letters, so only 0x12 is taken and kCrcNotHex is set.
    EXPECT_EQ((crcs.views[View::kAsRead][i]->validFields & field::kCrcNotHex) == 0, crcCases[i].hex);
  }
}

// The expected bytes show the writing rules. Absent fields are written empty, a CRC as four
// upper-case hex digits, and every line ends in CR LF. Times are written in the fixture's JST-9
// zone, so time 0 comes out as 1970/01/01 09:00:00.
TEST_F(OldListFileTest, WritesExactBytes) {
  AddRecord(list_, {"", "report", ".txt", 12345, kJan23, std::nullopt});
  AddRecord(list_, {"sub\\" + kSo + "\\", kPo, "", 5000000000LL, std::nullopt, 0x0A1F});
  AddRecord(list_, {"f\\", "n", ".e", std::nullopt, std::nullopt, std::nullopt});
  AddRecord(list_, {"", "old", ".bin", 0, 0, 0});
  std::string path = tree_.Path("out.lf");
  ASSERT_EQ(WriteOldListFile(list_, path, 0), Rc::kOk);
  EXPECT_EQ(ReadBytes(tree_.Path("out.lf")),
            "|report|.txt|12345|2000/01/23 09:05:03|\r\n"
            "sub\\" +
                kSo + "\\|" + kPo +
                "||5000000000||0A1F\r\n"
                "f\\|n|.e|||\r\n"
                "|old|.bin|0|1970/01/01 09:00:00|0000\r\n");
}

// The callback is asked before each line. A stop on its second call leaves only the first line's
// record and returns kStopped, with the list not marked as read from a list file.
TEST_F(OldListFileTest, ProgressStopsBeforeTheLineIsRead) {
  std::string path = WriteFixture(tree_, "p.lf", "a|b|c|1||\r\na|b|c|1||\r\na|b|c|1||\r\n");
  int calls = 0;
  EXPECT_EQ(ReadOldListFile(list_, path, [&](const ProgressEvent&) { return Stopper(calls, 2); }), Rc::kStopped);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(list_.NowN, 1);
  EXPECT_EQ(list_.LFState, Origin::kNone);
}

TEST_F(OldListFileTest, MissingFileIsCannotOpen) {
  // Cleared first so that any change a failed open made to the list would show.
  list_.validFields = 0;
  EXPECT_EQ(ReadOldListFile(list_, tree_.Path("missing.lf"), NoProgress), Rc::kCannotOpen);
  // A directory path fails the same way as a missing file.
  EXPECT_EQ(ReadOldListFile(list_, tree_.CreateDir("dir.lf"), NoProgress), Rc::kCannotOpen);
  EXPECT_EQ(list_.validFields, 0u);  // the list is unchanged
}

}  // namespace
