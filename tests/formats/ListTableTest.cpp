// format::kListTable, the list table: hand-made fixtures of both layouts, base texts,
// blank and widened columns, malformed headers and lines, exact bytes.
#include "ListTable.h"

#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "ListFormats.h"

namespace {

// Layout 0 has a 40-byte column line and a 71-dash rule.
const std::string kHeader0 =
    "Listing of files CRC: \r\n"
    "\r\n"
    "Date       Time          Bytes  CRC Name\r\n"
    "---------- -------- ---------- ---- -----------------------------------\r\n";

// Layout 1: 9 more columns before the size (49 and 80 characters).
const std::string kHeader1 = "Listing of files CRC: \r\n\r\nDate       Time" + std::string(19, ' ') +
                             "Bytes  CRC Name\r\n---------- -------- -------- ---------- ---- " + std::string(35, '-') +
                             "\r\n";

class ListTableTest : public ::testing::Test {
 protected:
  // Each call rewrites t.lft with the given bytes and reads it into list_.
  Rc Read(const std::string& bytes) { return ReadListTable(list_, WriteFixture(tree_, "t.lft", bytes), NoProgress); }

  // JST-9 makes kJan23 the text "2000-01-23 09:05:03".
  ScopedTimeZone zone_{"JST-9"};
  TempTree tree_;
  ListFile list_{0};
};

TEST_F(ListTableTest, ReadsLayoutZero) {
  // A bare LF ends the second line, and a "C:" prefix is dropped, leaving the root backslash.
  // Lower-case "ffff" is a valid CRC, '|' stays in the name, and only the last dot splits off the
  // extension.
  std::string bytes = kHeader0 +
                      "2000-01-23 09:05:03      12345 0A1F report.txt\r\n"
                      "2000-01-23 09:05:03          0 ---- sub\\" +
                      kSo + "\\" + kHyo +
                      ".txt\n"
                      "1999-12-31 00:00:00 3000000000 ffff C:\\drive.txt\r\n"
                      "2000-01-23 09:05:03          7 0001 " +
                      kPo +
                      "\\x|y.tar.gz\r\n"
                      "2000-01-23 09:05:03          1 0002 a/b\\.profile\r\n"
                      "2000-01-23 09:05:03          1 0003 x";  // 37 bytes, no line end
  // The last line is 36 column bytes plus one path byte, the shortest record.
  ASSERT_EQ(Read(bytes), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"", "report", ".txt", 12345, kJan23, 0x0A1F}),
      Describe({"sub\\" + kSo + "\\", kHyo, ".txt", 0, kJan23, std::nullopt}),
      Describe({"\\", "drive", ".txt", 3000000000LL, 946566000, 0xFFFF}),
      Describe({kPo + "\\", "x|y.tar", ".gz", 7, kJan23, 1}),
      Describe({"a\\b\\", "", ".profile", 1, kJan23, 2}),  // '/' read as '\\'

      Describe({"", "x", "", 1, kJan23, 3}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);
  // The second record's "----" clears kCrc from the list flags.
  EXPECT_EQ(list_.validFields, 4743u & ~field::kCrc);
  EXPECT_EQ(list_.LFState, Origin::kListFile);
}

TEST_F(ListTableTest, ReadsLayoutOne) {
  // Bytes 19-28 and 39 are not read; the size is at 29-38, the CRC at 40-43.
  std::string bytes = kHeader1 + "2000-01-23 09:05:03" + " ignored.." + "     12345" + "#" + "0A1F" + " " +
                      "sub\\report.txt\r\n" + "2000-01-23 09:05:03" + " ........." + "         9" + " " + "----" + "#" +
                      "b.c\r\n";
  ASSERT_EQ(Read(bytes), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"sub\\", "report", ".txt", 12345, kJan23, 0x0A1F}),
      Describe({"", "b", ".c", 9, kJan23, std::nullopt}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);
}

TEST_F(ListTableTest, BaseTextIsSkippedUnread) {
  // A 10-byte base text; the first 10 bytes of every path go unread.
  std::string header = kHeader0;
  // "Listing of files CRC: " is 22 bytes, and the 10-byte base "C:\data\ab" follows it on the
  // title line.
  header.replace(0, 22, "Listing of files CRC: C:\\data\\ab");
  std::string bytes = header +
                      "2000-01-23 09:05:03          1 0A1F C:\\data\\absub\\f.txt\r\n"
                      "2000-01-23 09:05:03          2 0A1F XXXXXXXXXXg\r\n";
  // The second path starts with ten X's, so the skipped bytes need not match the base.
  ASSERT_EQ(Read(bytes), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"sub\\", "f", ".txt", 1, kJan23, 0x0A1F}),
      Describe({"", "g", "", 2, kJan23, 0x0A1F}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);

  ListFile shortPath(0);
  // A path exactly as long as the base leaves nothing to read and fails.
  EXPECT_EQ(ReadListTable(shortPath,
                          WriteFixture(tree_, "s.lft", header + "2000-01-23 09:05:03          1 0A1F C:\\data\\ab\r\n"),
                          NoProgress),
            Rc::kBadFormat);
}

TEST_F(ListTableTest, LongLinesReadWhole) {
  // Header and record lines far beyond any fixed line buffer.
  std::string base(400, 'B');
  std::string header = kHeader0;
  header.replace(0, 22, "Listing of files CRC: " + base);
  std::string folder = std::string(200, 'd') + "\\";
  std::string bytes = header + "2000-01-23 09:05:03          5 0A1F " + base + folder + "name.ext\r\n" +
                      "2000-01-23 09:05:03          6 0A1F " + base + "second.txt";
  ASSERT_EQ(Read(bytes), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({folder, "name", ".ext", 5, kJan23, 0x0A1F}),
      Describe({"", "second", ".txt", 6, kJan23, 0x0A1F}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);
}

TEST_F(ListTableTest, BlankTimeAndSizeColumnsAreAbsent) {
  // The CRC column starts at byte 31: 19 bytes of time, a blank, ten bytes of size and a blank. A
  // column of blanks reads as absent.
  std::string bytes = kHeader0 + std::string(31, ' ') + "0A1F a.txt\r\n" +               // no time, no size
                      "2000-01-23 09:05:03" + std::string(12, ' ') + "---- b.txt\r\n" +  // no size, no CRC
                      std::string(20, ' ') + "         3 0A1F c.txt\r\n";
  ASSERT_EQ(Read(bytes), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"", "a", ".txt", std::nullopt, std::nullopt, 0x0A1F}),
      Describe({"", "b", ".txt", std::nullopt, kJan23, std::nullopt}),
      Describe({"", "c", ".txt", 3, std::nullopt, 0x0A1F}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);
  EXPECT_EQ(list_.validFields, 7u);
}

TEST_F(ListTableTest, WidenedSizeColumnMovesTheLaterColumns) {
  // An 11-digit size shifts the CRC and the path right by one byte.
  std::string bytes = kHeader0 +
                      "2000-01-23 09:05:03 12345678901 ABCD big.iso\r\n"
                      "2000-01-23 09:05:03 -1294967296 ABCD old32.bin\r\n"  // a 32-bit writer's 3,000,000,000
                      "2000-01-23 09:05:03 9223372036854775807 0001 max.bin\r\n"
                      "2000-01-23 09:05:03 9999999999 0002 fits.bin\r\n";
  // "-1294967296" reads as 3000000000 because -1294967296 + 2^32 = 3000000000. Nineteen digits
  // still fit in int64, and ten digits fill the column exactly.
  ASSERT_EQ(Read(bytes), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"", "big", ".iso", 12345678901LL, kJan23, 0xABCD}),
      Describe({"", "old32", ".bin", 3000000000LL, kJan23, 0xABCD}),
      Describe({"", "max", ".bin", INT64_MAX, kJan23, 1}),
      Describe({"", "fits", ".bin", 9999999999LL, kJan23, 2}),
  };
  EXPECT_EQ(DescribeAll(list_), expected);
}

TEST_F(ListTableTest, MalformedFilesAreRejected) {
  const std::string record = "2000-01-23 09:05:03          1 0A1F a.txt\r\n";
  const std::string line3 = "Date       Time          Bytes  CRC Name\r\n";
  const std::string line4 = std::string(71, '-') + "\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"title only, no blank", "Listing of files CRC:\r\n\r\n" + line3 + line4},
      {"title in other case", "listing of files CRC: \r\n\r\n" + line3 + line4},
      {"title without blank after colon", "Listing of files CRC:x\r\n\r\n" + line3 + line4},
      {"line 2 missing", "Listing of files CRC: \r\n"},
      {"line 3 missing", "Listing of files CRC: \r\n\r\n"},
      {"line 3 of 41", "Listing of files CRC: \r\n\r\n" + std::string(41, 'x') + "\r\n" + line4},
      {"line 3 of 50 (format 3)",
       "Listing of files CRC: \r\n\r\n" + std::string(50, 'x') + "\r\n" + std::string(81, '-') + "\r\n"},
      {"line 4 missing", "Listing of files CRC: \r\n\r\n" + line3},
      {"line 4 not a rule", "Listing of files CRC: \r\n\r\n" + line3 + "=" + std::string(70, '-') + "\r\n"},
      {"line 4 of layout 1", "Listing of files CRC: \r\n\r\n" + line3 + std::string(80, '-') + "\r\n"},
      {"record of 36 bytes", kHeader0 + record + "2000-01-23 09:05:03          1 0A1F \r\n"},
      {"empty record line", kHeader0 + record + "\r\n" + record},
      {"empty line at the end", kHeader0 + record + "\r\n"},
      {"widened size swallowing the line", kHeader0 + "2000-01-23 09:05:03 123456789012345678901234567890123\r\n"},
      {"path over 260 bytes", kHeader0 + "2000-01-23 09:05:03          1 0A1F " + std::string(261, 'p') + "\r\n"},
      {"drive letter alone", kHeader0 + "2000-01-23 09:05:03          1 0A1F C:\r\n"},
      {"NUL in the path", kHeader0 + std::string("2000-01-23 09:05:03          1 0A1F a\0b\r\n", 41)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile list(0);
    EXPECT_EQ(ReadListTable(list, WriteFixture(tree_, "bad.lft", c.bytes), NoProgress), Rc::kBadFormat);
    // A rejected read leaves LFState at kNone.
    EXPECT_EQ(list.LFState, Origin::kNone);
  }
}

TEST_F(ListTableTest, WritesExactBytes) {
  AddRecord(list_, {"", "report", ".txt", 12345, kJan23, 0x0A1F});
  AddRecord(list_, {"sub\\" + kSo + "\\", kHyo, ".txt", 0, kJan23, std::nullopt});
  AddRecord(list_, {"f\\", "n", "", std::nullopt, std::nullopt, 0xBEEF});
  AddRecord(list_, {"", "big", ".iso", 12345678901LL, 0, 0});
  // A missing CRC is written "----" but CRC 0 is written "0000". Time 0 in JST is 1970-01-01
  // 09:00:00, and the 11-digit size widens its column.
  ASSERT_EQ(WriteListTable(list_, tree_.Path("out.lft"), 0), Rc::kOk);
  EXPECT_EQ(ReadBytes(tree_.Path("out.lft")), kHeader0 +
                                                  "2000-01-23 09:05:03      12345 0A1F report.txt\r\n"
                                                  "2000-01-23 09:05:03          0 ---- sub\\" +
                                                  kSo + "\\" + kHyo + ".txt\r\n" + std::string(31, ' ') +
                                                  "BEEF f\\n\r\n" + "1970-01-01 09:00:00 12345678901 0000 big.iso\r\n");
}

TEST_F(ListTableTest, EmptyListIsTheHeaderAlone) {
  std::string path = tree_.Path("empty.lft");
  ASSERT_EQ(WriteListTable(list_, path, 0), Rc::kOk);
  EXPECT_EQ(ReadBytes(tree_.Path("empty.lft")), kHeader0);
  ListFile back(0);
  // The table reader accepts a header with no records as success.
  EXPECT_EQ(ReadListTable(back, path, NoProgress), Rc::kOk);
  EXPECT_EQ(back.NowN, 0);
  ListFile loaded(0);
  // LoadListFile turns the empty result into kNoRecords.
  EXPECT_EQ(LoadListFile(loaded, path, "empty", format::kListTable, NoProgress), Rc::kNoRecords);
}

TEST_F(ListTableTest, ProgressStopsTheRead) {
  std::string record = "2000-01-23 09:05:03          1 0A1F a.txt\r\n";
  int calls = 0;
  // Stopper returns 1 from its third call on, which ends the read with kStopped.
  EXPECT_EQ(ReadListTable(list_, WriteFixture(tree_, "p.lft", kHeader0 + record + record + record),
                          [&](const ProgressEvent&) { return Stopper(calls, 3); }),
            Rc::kStopped);
  // The two records read before the stop stay in the list.
  EXPECT_EQ(list_.NowN, 2);
}

TEST(SplitTablePathTest, SplitsLikeTheFolderScan) {
  struct Case {
    std::string path, folder, name, ext;
  } cases[] = {
      {"a.txt", "", "a", ".txt"},
      {"d\\e\\a.b.c", "d\\e\\", "a.b", ".c"},
      {"d.x\\noext", "d.x\\", "noext", ""},
      {"d/e/f", "d/e/", "f", ""},
      {"C:\\a", "\\", "a", ""},
      {"c:rel.txt", "", "rel", ".txt"},
      {"1:x", "", "1:x", ""},  // not a drive letter
      {"name.", "", "name", "."},
      {kSo + kHyo, "", kSo + kHyo, ""},
      {"f\\" + kSo + ".t", "f\\", kSo, ".t"},
      {"f\\\x83", "f\\", "\x83", ""},  // a lead byte at the end stands alone
  };
  // A letter and ':' are dropped as a drive, but "1:" is not a drive. '/' splits like '\' and a
  // trailing dot is the extension. A Shift-JIS second byte '\' does not split, and a lead byte at
  // the end stays in the name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string_view folder, name, ext;
    SplitTablePath(c.path, folder, name, ext);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ext, c.ext);
  }
}

}  // namespace
