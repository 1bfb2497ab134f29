// What each format can hold: names the old list file or the list tables
// would read back differently are refused before anything is written.
#include "SaveCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "FormatsTestSupport.h"
#include "ListFormats.h"

namespace {

TEST(SaveCheckTest, WhatEachFormatCanHold) {
  struct Case {
    const char* name;
    std::string folder, nameText, ext;
    bool oldList, table;
  } cases[] = {
      {"plain", "a\\b\\", "report", ".txt", true, true},
      {"double-byte characters with ASCII-looking second bytes", kSo + "\\", kHyo + kPo, ".t", true, true},
      {"'|' in a name", "", "x|y", ".txt", false, true},
      {"'|' in a folder", "a|b\\", "x", "", false, true},
      {"name ending in a lone lead byte", "", "x\x83", "", false, true},
      {"extension ending in a lone lead byte", "", "x", ".\x83", false, true},
      {"folder whose last '\\' is the second byte of a character", "a\x83\\", "x", "", true, false},
      {"line feed", "", "a\nb", "", false, false},
      {"carriage return", "", "a\rb", "", false, false},
      {"Ctrl-Z", "", "a\x1A", "", false, false},
      {"name that starts like a drive", "", "C:x", ".txt", true, false},
      {"'/' in a name", "", "a/b", "", true, false},
      {"'/' between folders", "a/b/", "x", "", true, true},
      {"dot inside the extension", "", "a", ".b.c", true, false},
      {"no path at all", "", "", "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile list(0);
    AddRecord(list, {"", "first", ".txt", 1, kJan23, 1});
    AddRecord(list, {c.folder, c.nameText, c.ext, 1, kJan23, 1});
    const FileData& record = *list.views[View::kAsRead][1];
    EXPECT_EQ(RecordFits(record, format::kOldList), c.oldList);
    EXPECT_EQ(RecordFits(record, format::kListTable), c.table);
    EXPECT_EQ(RecordFits(record, format::kListTableEx), c.table);
    for (int format : {format::kOldList, format::kListTable}) {
      FileFailure failure;
      bool fits = format == format::kOldList ? c.oldList : c.table;
      EXPECT_EQ(CheckRecordsFit(list, format, &failure), fits ? Rc::kOk : Rc::kCannotWrite);
      if (!fits) {
        EXPECT_EQ(failure.kind, FailureKind::kCannotCarry);
        EXPECT_EQ(failure.record, c.folder + c.nameText + c.ext);
        EXPECT_EQ(failure.format, format);
      }
    }
  }
}

// A list table keeps a name with '|' that an old list file cannot: saving
// it as ".lf" writes nothing and names the record, also for people.
TEST(SaveCheckTest, RefusedSaveWritesNothingAndNamesTheRecord) {
  ScopedTimeZone zone{"JST-9"};
  TempTree tree;
  const std::string table =
      tree.CreateFile("in.lft", "Listing of files CRC: \r\n\r\nDate       Time          Bytes  CRC Name\r\n" +
                                    std::string(71, '-') + "\r\n2000-01-23 09:05:03         12 0A1F sub\\x|y.txt\r\n");
  ListFile list(0);
  ASSERT_EQ(LoadListFile(list, table, "in", format::kListTable, NoProgress), Rc::kOk);
  FileFailure failure;
  EXPECT_EQ(SaveListFile(list, tree.Path("out.lf"), format::kOldList, 1, &failure), Rc::kCannotWrite);
  EXPECT_FALSE(std::filesystem::exists(tree.Path("out.lf")));
  EXPECT_EQ(failure.record, "sub\\x|y.txt");
  EXPECT_EQ(FailureReasonJa(failure), "sub/x|y.txt の名前は旧リストファイルに書けません");
  EXPECT_NE(FailureReasonEn(failure).find("sub/x|y.txt"), std::string::npos);

  ASSERT_EQ(SaveListFile(list, tree.Path("out.lft"), format::kListTable, 1), Rc::kOk);
  ListFile back(1);
  ASSERT_EQ(LoadListFile(back, tree.Path("out.lft"), "b", format::kListTable, NoProgress), Rc::kOk);
  EXPECT_EQ(Describe(*back.views[View::kAsRead][0]), Describe(*list.views[View::kAsRead][0]));
}

// Every format writes a time as a local date with a four-digit year; a time
// outside the years 1 to 9999 is refused with its record, in every format,
// and a time at either end of that range comes back as it was.
TEST(SaveCheckTest, TimesOutsideTheYearsADateTextHoldsAreRefused) {
  struct Case {
    const char* name;
    const char* zone;
    int64_t mtime;
    bool fits;
  } cases[] = {
      {"year 1, first second", "UTC0", -62135596800, true},
      {"year 9999, last second", "UTC0", 253402300799, true},
      {"year 0", "UTC0", -62135596801, false},
      {"year 0 only in local time", "UTC+5", -62135596800 + 3600, false},
      {"year 1 only in local time", "JST-9", -62135596800 - 3600, true},
      {"year -1", "UTC0", -62167219200 - 86400, false},
      {"year 10000", "UTC0", 253402300800, false},
      {"far past", "UTC0", INT64_MIN / 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTimeZone zone{c.zone};
    TempTree tree;
    ListFile list(0);
    AddRecord(list, {"", "first", ".txt", 1, kJan23, 1});
    AddRecord(list, {"d\\", "dated", ".txt", 1, c.mtime, 1});
    for (int format : {format::kOldList, format::kListTable, format::kListTableEx}) {
      SCOPED_TRACE(format);
      const std::string path = tree.Path(format == format::kOldList ? "out.lf" : "out.lft");
      FileFailure failure;
      ASSERT_EQ(SaveListFile(list, path, format, 1, &failure), c.fits ? Rc::kOk : Rc::kCannotWrite);
      if (!c.fits) {
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(failure.kind, FailureKind::kCannotDate);
        EXPECT_EQ(failure.record, "d\\dated.txt");
        EXPECT_NE(FailureReasonEn(failure).find("d/dated.txt"), std::string::npos);
        continue;
      }
      ListFile back(1);
      ASSERT_EQ(LoadListFile(back, path, "b", format, NoProgress), Rc::kOk);
      EXPECT_EQ(back.views[View::kAsRead][1]->mtime, c.mtime);
      std::filesystem::remove(path);
    }
  }
}

}  // namespace
