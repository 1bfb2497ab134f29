// The load/save dispatch, the extension rules, and round trips of all three
// formats.
#include "ListFormats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "FormatsTestSupport.h"

namespace {

// The JST-9 zone makes kJan23 read and write as 09:05:03 on 2000-01-23. Each test gets its own
// temporary tree.
class ListFormatsTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{"JST-9"};
  TempTree tree_;
};

TEST_F(ListFormatsTest, LoadCompletesTheList) {
  // The second line names folder "d\" and leaves its time and CRC fields empty.
  std::string path = WriteFixture(tree_, "a.lf", "|a|.txt|1|2000/01/23 09:05:03|0A1F\r\nd\\|b||2||\r\n");
  ListFile list(3);
  ASSERT_EQ(LoadListFile(list, path, "my list", format::kOldList, NoProgress), Rc::kOk);
  EXPECT_EQ(list.LFName, "my list");
  // LFReadFrom keeps the internal form of the path, so it is compared with the converted native
  // path.
  EXPECT_EQ(list.LFReadFrom, CodePage::NativePathToInternal(path));
  EXPECT_EQ(list.LFState, Origin::kListFile);
  EXPECT_EQ(list.CurDir, "");
  ASSERT_EQ(list.NowN, 2);
  // Loading also fills the duplicates view with the same record pointers in read order.
  ASSERT_TRUE(list.views[View::kDuplicates]);
  EXPECT_EQ(list.views[View::kDuplicates][0], list.views[View::kAsRead][0]);
  EXPECT_EQ(list.views[View::kDuplicates][1], list.views[View::kAsRead][1]);
  // The second record lacks a time and a CRC, so the list-wide flags come out without kTime and
  // kCrc, although the first record has both.
  EXPECT_EQ(list.validFields, 4743u & ~(field::kTime | field::kCrc));
}

// A list file's name is the file system's bytes, whatever they are: a
// backslash and a byte that is not UTF-8 reach the file as they are, and
// only the list keeps the internal form.
TEST_F(ListFormatsTest, FileNamesAreTheFileSystemsBytes) {
  // The folder name holds a backslash and the file name a 0xFF byte, which is not valid UTF-8.
  const std::string path = tree_.CreateDir("back\\slash") + "/odd\xff.lft";
  ListFile list(0);
  AddRecord(list, {"", "a", ".txt", 1, kJan23, 0x0A1F});
  list.validFields = field::kAllData;
  // Both formats save to the same path, each overwriting the last. Each must read back with the
  // internal path converting to the same native bytes.
  for (int format : {format::kOldList, format::kListTable}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(SaveListFile(list, path, format, 1), Rc::kOk);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    ListFile back(1);
    ASSERT_EQ(LoadListFile(back, path, "odd", format, NoProgress), Rc::kOk);
    EXPECT_EQ(back.NowN, 1);
    EXPECT_EQ(CodePage::InternalPathToNative(back.LFReadFrom), path);
  }
  // The folder's only entry keeps the 0xFF byte, so saving did not translate the name.
  EXPECT_EQ(std::filesystem::directory_iterator(tree_.Path("back\\slash"))->path().filename().string(), "odd\xff.lft");
}

TEST_F(ListFormatsTest, DispatchResults) {
  ListFile list(0);
  std::string path = WriteFixture(tree_, "a.lf", "|a|.txt|1||\r\n");
  // Format numbers 0 and 4 fall outside the accepted formats for both loading and saving.
  EXPECT_EQ(LoadListFile(list, path, "x", 0, NoProgress), Rc::kBadArgument);
  EXPECT_EQ(LoadListFile(list, path, "x", 4, NoProgress), Rc::kBadArgument);
  EXPECT_EQ(SaveListFile(list, tree_.Path("b.lf"), 4, 1), Rc::kBadArgument);
  EXPECT_EQ(SaveListFile(list, tree_.Path("b.lf"), 0, 1), Rc::kBadArgument);
  // An empty old list reads as no records. An empty table lacks its header and is a bad format,
  // and a missing file cannot be opened.
  EXPECT_EQ(LoadListFile(list, WriteFixture(tree_, "empty.lf", ""), "x", format::kOldList, NoProgress), Rc::kNoRecords);
  EXPECT_EQ(LoadListFile(list, tree_.Path("none.lf"), "x", format::kOldList, NoProgress), Rc::kCannotOpen);
  EXPECT_EQ(LoadListFile(list, WriteFixture(tree_, "empty.lft", ""), "x", format::kListTable, NoProgress),
            Rc::kBadFormat);
  // None of the failed loads left a record behind.
  EXPECT_EQ(list.NowN, 0);
}

TEST(ExtensionRulesTest, OpenKinds) {
  struct Case {
    const char* name;
    OpenKind plain, inTestDialog;
    std::optional<OpenKind> startup;
  } cases[] = {
      {"a.lf", OpenKind::kOldList, OpenKind::kOldList, OpenKind::kOldList},
      {"A.LF", OpenKind::kOldList, OpenKind::kOldList, OpenKind::kOldList},
      {"\\home\\u\\x.Lft", OpenKind::kListTable, OpenKind::kListTableEx, OpenKind::kListTable},
      {"a.lft.txt", OpenKind::kOther, OpenKind::kOther, std::nullopt},
      {"noext", OpenKind::kOther, OpenKind::kOther, std::nullopt},
      {"a.lff", OpenKind::kOther, OpenKind::kOther, std::nullopt},
      {"dir.lf\\file", OpenKind::kOther, OpenKind::kOther, std::nullopt},
      {".lf", OpenKind::kOldList, OpenKind::kOldList, OpenKind::kOldList},
  };
  // Extensions match in any case and only after the last backslash and last dot, and a bare ".lf"
  // counts. Only ".lft" becomes kListTableEx in the test dialog, and startup accepts just the two
  // list extensions.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OpenKindForFile(c.name, false), c.plain);
    EXPECT_EQ(OpenKindForFile(c.name, true), c.inTestDialog);
    EXPECT_EQ(StartupKindForFile(c.name), c.startup);
  }
  // Files of other kinds are read first as a plain table. RetryAsOldList allows a second attempt
  // only for such files, and only after a bad format.
  EXPECT_EQ(FormatForOpenKind(OpenKind::kOldList), format::kOldList);
  EXPECT_EQ(FormatForOpenKind(OpenKind::kListTable), format::kListTable);
  EXPECT_EQ(FormatForOpenKind(OpenKind::kOther), format::kListTable);
  EXPECT_EQ(FormatForOpenKind(OpenKind::kListTableEx), format::kListTableEx);
  EXPECT_TRUE(RetryAsOldList(OpenKind::kOther, Rc::kBadFormat));
  EXPECT_FALSE(RetryAsOldList(OpenKind::kOther, Rc::kCannotOpen));
  EXPECT_FALSE(RetryAsOldList(OpenKind::kListTable, Rc::kBadFormat));
}

TEST(ExtensionRulesTest, SaveFormats) {
  struct Case {
    const char* name;
    int plain, withComparison;
  } cases[] = {
      {"a.lf", format::kOldList, format::kOldList},
      {"a.LF", format::kOldList, format::kOldList},
      {"a.lft", format::kListTable, format::kListTableEx},
      {"a.LFT", format::kListTable, format::kListTableEx},
      {"a.txt", RcValue(Rc::kBadArgument), RcValue(Rc::kBadArgument)},
      {"a", RcValue(Rc::kBadArgument), RcValue(Rc::kBadArgument)},
  };
  // SaveFormatForFile returns either a format number or the kBadArgument code as an int. A
  // comparison switches ".lft" to kListTableEx while ".lf" stays the old list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaveFormatForFile(c.name, false), c.plain);
    EXPECT_EQ(SaveFormatForFile(c.name, true), c.withComparison);
  }
  EXPECT_STREQ(kExtensionMessage, "拡張子はlft(推奨)かlfにして下さい");
}

TEST_F(ListFormatsTest, OtherExtensionTriesTheTableThenTheOldList) {
  // A minimal table: the title, a blank line, the column heading, a 71-dash rule and one layout-0
  // record.
  std::string table = "Listing of files CRC: \r\n\r\nDate       Time          Bytes  CRC Name\r\n" +
                      std::string(71, '-') + "\r\n2000-01-23 09:05:03          1 0A1F a.txt\r\n";
  ListFile fromTable(0);
  EXPECT_EQ(LoadListFileByKind(fromTable, WriteFixture(tree_, "t.dat", table), "t", OpenKind::kOther, NoProgress),
            Rc::kOk);
  EXPECT_EQ(fromTable.NowN, 1);

  ListFile fromOld(0);
  // Old-list bytes under another extension fail as a table and are read on the retry as an old
  // list.
  EXPECT_EQ(
      LoadListFileByKind(fromOld, WriteFixture(tree_, "o.dat", "|a|.txt|1||\r\n"), "o", OpenKind::kOther, NoProgress),
      Rc::kOk);
  EXPECT_EQ(fromOld.NowN, 1);
  EXPECT_EQ(fromOld.validFields, 4743u & ~(field::kTime | field::kCrc));

  // A table that breaks after a record keeps nothing of the first attempt.
  ListFile broken(0);
  // The table's good record comes before the short line, yet the result holds no record.
  EXPECT_EQ(
      LoadListFileByKind(broken, WriteFixture(tree_, "b.dat", table + "short\r\n"), "b", OpenKind::kOther, NoProgress),
      Rc::kBadFormat);
  EXPECT_EQ(broken.NowN, 0);

  // ".lf" is never tried as a table, ".lft" never as an old list.
  ListFile strict(0);
  // With kListTable the old-list bytes are not retried and stay a bad format. kFolder is no list
  // kind at all, so it is a bad argument.
  EXPECT_EQ(LoadListFileByKind(strict, WriteFixture(tree_, "o.lft", "|a|.txt|1||\r\n"), "o", OpenKind::kListTable,
                               NoProgress),
            Rc::kBadFormat);
  EXPECT_EQ(
      LoadListFileByKind(strict, WriteFixture(tree_, "o.lf", "|a|.txt|1||\r\n"), "o", OpenKind::kFolder, NoProgress),
      Rc::kBadArgument);
}

// Records that every format keeps whole: sizes beyond 32 bits, times beyond
// 2038 and before 1970, Shift-JIS second bytes '\' and '|', no CRC.
std::vector<RecordSpec> RoundTripRecords() {
  // -86400 * 365 is 1969-01-01 00:00 UTC, and 946566000 is 1999-12-31 00:00 in JST. The last time
  // subtracts the nine hours of JST so that its local text is the last second of year 9999.
  return {
      {"", "report", ".txt", 12345, kJan23, 0x0A1F},
      {"sub\\" + kSo + "\\", kPo + kHyo, ".dat", 3000000000LL, 946566000, 0},
      {"a\\b\\c\\", "big", ".iso", 12345678901234LL, 4102444800LL, 0xFFFF},  // 2100-01-01
      {"", "", ".profile", 0, -86400 * 365, std::nullopt},
      {"x y\\", " lead blank", ".t t", 9999999999LL, 1, 0x1234},
      {"", "last", "", 10000000000LL, 253402300799LL - 9 * 3600, 0x0001},  // 9999-12-31 23:59:59
  };
}

TEST_F(ListFormatsTest, RoundTripsKeepEverything) {
  for (int format : {format::kOldList, format::kListTable, format::kListTableEx}) {
    SCOPED_TRACE(format);
    ListFile list(0);
    for (const RecordSpec& spec : RoundTripRecords()) AddRecord(list, spec);
    // The fourth record has no CRC, so the list flags exclude kCrc and must read back the same.
    list.validFields = 4743u & ~field::kCrc;
    // Only kListTableEx stores marks and group numbers, so they are set only there. The other
    // formats must read back state 0 and number 0.
    if (format == format::kListTableEx) {
      list.views[View::kAsRead][1]->state = Mark::kSame;
      list.views[View::kAsRead][1]->doubledIndex = 1;
      list.views[View::kAsRead][2]->state = Mark::kMissing;
      list.views[View::kAsRead][4]->doubledIndex = 123456;
    }
    // Each format writes its own file in the tree.
    std::string path = tree_.Path("round" + std::to_string(format));
    ASSERT_EQ(SaveListFile(list, path, format, 0), Rc::kOk);
    ListFile back(1);
    ASSERT_EQ(LoadListFile(back, path, "back", format, NoProgress), Rc::kOk);
    EXPECT_EQ(DescribeAll(back), DescribeAll(list));
    EXPECT_EQ(back.validFields, list.validFields);
  }
}

TEST_F(ListFormatsTest, RoundTripsOfMissingValues) {
  for (int format : {format::kOldList, format::kListTable, format::kListTableEx}) {
    SCOPED_TRACE(format);
    ListFile list(0);
    // One record has every value, one has none and one lacks a time. Each format must tell a
    // missing value apart from 0.
    AddRecord(list, {"", "full", ".a", 1, kJan23, 1});
    AddRecord(list, {"d\\", "nothing", ".b", std::nullopt, std::nullopt, std::nullopt});
    AddRecord(list, {"", "notime", "", 5, std::nullopt, 2});
    std::string path = tree_.Path("missing" + std::to_string(format));
    ASSERT_EQ(SaveListFile(list, path, format, 0), Rc::kOk);
    ListFile back(1);
    ASSERT_EQ(LoadListFile(back, path, "back", format, NoProgress), Rc::kOk);
    EXPECT_EQ(DescribeAll(back), DescribeAll(list));
    EXPECT_EQ(back.validFields, 7u);
  }
}

TEST_F(ListFormatsTest, RoundTripsAcrossDaylightSaving) {
  // Every hour of a year in a zone with daylight saving, except the hour that
  // repeats in autumn, which local-time text cannot tell apart.
  ScopedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
  ListFile list(0);
  const int64_t start = 1577836800;  // 2020-01-01 00:00 UTC
  // 02:00-03:00 on 2020-10-25 is 00:00-01:00 UTC in summer time and 01:00-02:00 UTC after.
  const int64_t repeatedStart = 1603584000, repeatedEnd = 1603591200;
  // Steps of 3600 + 7 seconds reach every hour while the minutes and seconds drift. 366 days cover
  // the leap year 2020.
  for (int64_t t = start; t < start + 366 * 86400; t += 3600 + 7) {
    if (t >= repeatedStart && t < repeatedEnd) continue;
    AddRecord(list, {"", "f", "", 1, t, 1});
  }
  for (int format : {format::kOldList, format::kListTable}) {
    SCOPED_TRACE(format);
    std::string path = tree_.Path("dst" + std::to_string(format));
    ASSERT_EQ(SaveListFile(list, path, format, 0), Rc::kOk);
    ListFile back(1);
    ASSERT_EQ(LoadListFile(back, path, "back", format, NoProgress), Rc::kOk);
    ASSERT_EQ(back.NowN, list.NowN);
    for (int i = 0; i < list.NowN; ++i)
      ASSERT_EQ(back.views[View::kAsRead][i]->mtime, list.views[View::kAsRead][i]->mtime) << i;
  }
}

TEST_F(ListFormatsTest, TimesWithoutFourDigitYearsAreWrittenAsMissing) {
  // A column or field of another width would make the file unreadable, and
  // a year 0 is no date the readers take as written: such times are saved
  // as missing, the years 1 and 9999 as they are, in every format.
  struct Case {
    const char* name;
    int64_t mtime;
    bool kept;
  } cases[] = {
      {"year 10000", 253402300800LL, false},
      {"year 9999, last second", 253402300799LL, true},
      {"year 1, first second", -62135596800LL, true},
      {"year 0, last second", -62135596801LL, false},
      {"year -1", -62167219200LL - 86400, false},
  };
  // Under UTC0 the local text is the UTC time, so the year limits fall exactly on the case values.
  ScopedTimeZone zone{"UTC0"};
  for (const Case& c : cases) {
    for (int format : {format::kOldList, format::kListTable, format::kListTableEx}) {
      SCOPED_TRACE(testing::Message() << c.name << ", format " << format);
      ListFile list(0);
      AddRecord(list, {"", "dated", "", 1, c.mtime, 1});
      std::string path = tree_.Path("dated" + std::to_string(format));
      // The save succeeds even when a time cannot be written; only the time is left out.
      ASSERT_EQ(SaveListFile(list, path, format, 1), Rc::kOk);
      ListFile back(1);
      ASSERT_EQ(LoadListFile(back, path, "back", format, NoProgress), Rc::kOk);
      const FileData& read = *back.views[View::kAsRead][0];
      // Size and CRC always come back. kTime is set only for the years 1 through 9999.
      EXPECT_EQ(read.validFields, field::kSize | field::kCrc | (c.kept ? field::kTime : 0));
      if (c.kept) {
        EXPECT_EQ(read.mtime, c.mtime);
      }
    }
  }
}

}  // namespace
