// format::kListTableEx, the list table with comparison results: marks and group numbers
// in hand-made files, the exact written bytes, older layouts, and a real
// duplicate search saved and read back.
#include "ListTableEx.h"

#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "ListFormats.h"
#include "ListTable.h"

namespace {

// The format-3 header has a 50-byte column line and an 81-dash rule, the two widths the reader
// checks.
const std::string kHeader2 =
    "Listing of files CRC: \r\n"
    "\r\n"
    "Date       Time          Bytes  CRC Cmp   Num Name\r\n"
    "---------- -------- ---------- ---- --- ----- -----------------------------------\r\n";

// The plain layout-0 header, with 40 and 71 bytes, which this reader also accepts.
const std::string kHeader0 =
    "Listing of files CRC: \r\n"
    "\r\n"
    "Date       Time          Bytes  CRC Name\r\n"
    "---------- -------- ---------- ---- -----------------------------------\r\n";

// Date, time and one blank fill bytes 0-19, so the size column starts at byte 20.
const std::string kTime = "2000-01-23 09:05:03 ";

class ListTableExTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{"JST-9"};
  TempTree tree_;
  ListFile list_{0};
};

TEST_F(ListTableExTest, ReadsMarksAndGroupNumbers) {
  struct Case {
    const char* name;
    std::string cmp;  // bytes 37-38
    int8_t state;
  } marks[] = {
      {"none", "  ", 0},     {"×", "\x81\x7E", 1},       {"小", "\x8F\xAC", 2}, {"大", "\x91\xE5", 3},
      {"Ｃ", "\x82\x62", 4}, {"古", "\x8C\xC3", 5},      {"新", "\x90\x56", 6}, {"時", "\x8E\x9E", 7},
      {"○", "\x81\x9B", 9},  {"unknown", "\x81\x9C", 0}, {"ASCII", "ab", 0},
  };
  std::string bytes = kHeader2;
  for (size_t i = 0; i < std::size(marks); ++i) {
    // Each line puts the mark's two bytes at 37-38 and "-----" in the Num column, and names the
    // file by its index.
    bytes += kTime + "         1 0A1F  " + marks[i].cmp + " ----- file" + std::to_string(i) + ".txt\r\n";
  }
  ASSERT_EQ(ReadListTableEx(list_, WriteFixture(tree_, "m.lft", bytes), NoProgress), Rc::kOk);
  // An unknown two-byte code and plain ASCII both read as state 0, and "-----" reads as group 0.
  ASSERT_EQ(list_.NowN, static_cast<int>(std::size(marks)));
  for (int i = 0; i < list_.NowN; ++i) {
    SCOPED_TRACE(marks[i].name);
    EXPECT_EQ(static_cast<int>(list_.views[View::kAsRead][i]->state), marks[i].state);
    EXPECT_EQ(list_.views[View::kAsRead][i]->doubledIndex, 0);
    EXPECT_EQ(list_.views[View::kAsRead][i]->Name(), "file" + std::to_string(i));
  }

  ListFile groups(0);
  // A wider size or Num pushes the later columns right. A Num with no digits, or one beyond every
  // group, reads as 0.
  bytes = kHeader2 + kTime + "         1 0A1F  \x81\x9B    12 a.txt\r\n" + kTime + "         2 ---- " +
          " \x8E\x9E  1234567 b.txt\r\n" +                          // widened Num
          kTime + "12345678901 ABCD  \x81\x7E     3 c.txt\r\n" +    // widened size
          kTime + "12345678901 ABCD  \x81\x7E 9876543 d.txt\r\n" +  // both widened
          kTime + "         5 0A1F       xyz e.txt\r\n" +           // no digits: 0
          kTime + "         6 0A1F      ---- " + kSo + "\\f\r\n" + kTime +
          "         7 0A1F     2345678901 g.txt\r\n";  // beyond every group: none
  ASSERT_EQ(ReadListTableEx(groups, WriteFixture(tree_, "g.lft", bytes), NoProgress), Rc::kOk);
  std::vector<std::string> expected = {
      Describe({"", "a", ".txt", 1, kJan23, 0x0A1F, 9, 12}),
      Describe({"", "b", ".txt", 2, kJan23, std::nullopt, 7, 1234567}),
      Describe({"", "c", ".txt", 12345678901LL, kJan23, 0xABCD, 1, 3}),
      Describe({"", "d", ".txt", 12345678901LL, kJan23, 0xABCD, 1, 9876543}),
      Describe({"", "e", ".txt", 5, kJan23, 0x0A1F, 0, 0}),
      Describe({kSo + "\\", "f", "", 6, kJan23, 0x0A1F, 0, 0}),
      Describe({"", "g", ".txt", 7, kJan23, 0x0A1F, 0, 0}),
  };
  EXPECT_EQ(DescribeAll(groups), expected);
  // Reading stored results does not mark the list as compared.
  EXPECT_EQ(groups.Compared, CompareState::kNone);
}

TEST_F(ListTableExTest, ReadsTheOlderLayoutsWithoutResults) {
  std::string table = kHeader0 + kTime + "         1 0A1F a.txt\r\n" + kTime + "         2 ---- sub\\b\r\n";
  ListFile plain(0);
  ASSERT_EQ(ReadListTable(plain, WriteFixture(tree_, "p.lft", table), NoProgress), Rc::kOk);
  // On a layout-0 file the Ex reader must match the plain reader record for record and in its
  // flags.
  ASSERT_EQ(ReadListTableEx(list_, WriteFixture(tree_, "p.lft", table), NoProgress), Rc::kOk);
  EXPECT_EQ(DescribeAll(list_), DescribeAll(plain));
  EXPECT_EQ(list_.validFields, plain.validFields);

  // Layout 1 has a 49-byte column line, an 80-dash rule and nine extra bytes before the size. It
  // is read without marks or numbers.
  std::string layout1 = "Listing of files CRC: \r\n\r\n" + std::string(49, 'x') + "\r\n" + std::string(80, '-') +
                        "\r\n" + kTime + "         " + "         1 0A1F a.txt\r\n";
  ListFile wide(0);
  ASSERT_EQ(ReadListTableEx(wide, WriteFixture(tree_, "w.lft", layout1), NoProgress), Rc::kOk);
  EXPECT_EQ(DescribeAll(wide), std::vector<std::string>{Describe({"", "a", ".txt", 1, kJan23, 0x0A1F})});
}

TEST_F(ListTableExTest, MalformedFilesAreRejected) {
  const std::string record = kTime + "         1 0A1F     ----- a.txt\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"line 3 of 50 with a rule of 71",
       "Listing of files CRC: \r\n\r\n" + std::string(50, 'x') + "\r\n" + std::string(71, '-') + "\r\n"},
      {"line 3 of 40 with a rule of 81", kHeader0.substr(0, kHeader0.size() - 73) + std::string(81, '-') + "\r\n"},
      {"line 3 of 51",
       "Listing of files CRC: \r\n\r\n" + std::string(51, 'x') + "\r\n" + std::string(82, '-') + "\r\n"},
      {"record of 46 bytes", kHeader2 + record + kTime + "         1 0A1F     ----- \r\n"},
      {"widened Num swallowing the path", kHeader2 + kTime + "         1 0A1F     123456789012\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile list(0);
    EXPECT_EQ(ReadListTableEx(list, WriteFixture(tree_, "bad.lft", c.bytes), NoProgress), Rc::kBadFormat);
  }
  // 47 bytes is the shortest record: one byte of path.
  EXPECT_EQ(ReadListTableEx(list_, WriteFixture(tree_, "ok.lft", kHeader2 + kTime + "         1 0A1F     ----- x"),
                            NoProgress),
            Rc::kOk);
  // The 47-byte record has no line end, and its one-byte path still becomes a record.
  EXPECT_EQ(list_.NowN, 1);
  // A format-3 file is no format-2 file.
  ListFile plain(0);
  // The plain reader refuses the 50/81 header of format 3.
  EXPECT_EQ(ReadListTable(plain, WriteFixture(tree_, "ex.lft", kHeader2 + record), NoProgress), Rc::kBadFormat);
}

TEST_F(ListTableExTest, WritesExactBytes) {
  AddRecord(list_, {"", "plain", ".txt", 1, kJan23, 0x0A1F, 0, 0});
  AddRecord(list_, {"d\\", "same", ".txt", 2, kJan23, 0x0A1F, 9, 12});
  AddRecord(list_, {"", "nocrc", "", 3, kJan23, std::nullopt, 1, 0});
  AddRecord(list_, {"", "eight", "", 4, kJan23, 0x0001, 8, 0});  // no mark: three blanks keep the columns
  AddRecord(list_, {"", "big", "", 12345678901LL, kJan23, 0x0002, 7, 1234567});
  AddRecord(list_, {"", "bare", "", std::nullopt, std::nullopt, std::nullopt, 4, 5});
  // Group 0 is written as "-----" and state 0 as three blanks, while a mark is a blank plus its
  // two bytes. A wide size or Num pushes the later columns right, and a record without time or
  // size starts with 31 blanks.
  ASSERT_EQ(WriteListTableEx(list_, tree_.Path("out.lft"), 0), Rc::kOk);
  EXPECT_EQ(ReadBytes(tree_.Path("out.lft")),
            kHeader2 + kTime + "         1 0A1F     ----- plain.txt\r\n" + kTime +
                "         2 0A1F  \x81\x9B    12 d\\same.txt\r\n" + kTime +
                "         3 ----  \x81\x7E ----- nocrc\r\n" + kTime + "         4 0001     ----- eight\r\n" + kTime +
                "12345678901 0002  \x8E\x9E 1234567 big\r\n" + std::string(31, ' ') + "----  \x82\x62     5 bare\r\n");
}

TEST_F(ListTableExTest, DuplicateSearchResultsComeBack) {
  // A real duplicate search, saved with its results and read back.
  std::string old =
      "|a|.txt|10|2000/01/23 09:05:03|0A1F\r\n"
      "d\\|a|.txt|10|2000/01/23 09:05:03|0A1F\r\n"
      "|b|.txt|10|2000/01/23 09:05:04|0A1F\r\n"
      "e\\|b|.txt|10|2000/01/23 09:05:05|0A1F\r\n"
      "|c|.txt|11|2000/01/23 09:05:03|0A1F\r\n";
  // The two "a" files agree in size, time and CRC. The two "b" files differ only in time, and "c"
  // differs in size.
  ASSERT_EQ(LoadListFile(list_, WriteFixture(tree_, "d.lf", old), "d", format::kOldList, NoProgress), Rc::kOk);
  // The search must report results, so the saved file carries real marks and numbers.
  ASSERT_GT(FindDuplicates(list_, 1, NoProgress).count(), 0);
  std::string path = tree_.Path("results.lft");
  ASSERT_EQ(SaveListFile(list_, path, format::kListTableEx, 0), Rc::kOk);
  ListFile back(1);
  ASSERT_EQ(LoadListFile(back, path, "back", format::kListTableEx, NoProgress), Rc::kOk);
  EXPECT_EQ(DescribeAll(back), DescribeAll(list_));
  EXPECT_EQ(back.validFields, list_.validFields);
  EXPECT_EQ(back.Compared, CompareState::kNone);
  bool anyMarked = false;
  // At least one group number must be nonzero, so an all-zero round trip cannot pass as a match.
  for (int i = 0; i < back.NowN; ++i) anyMarked |= back.views[View::kAsRead][i]->doubledIndex != 0;
  EXPECT_TRUE(anyMarked);
}

}  // namespace
