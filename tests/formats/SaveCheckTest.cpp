// What each format can hold: names the old list file or the list tables
// would read back differently are refused before anything is written.
#include "SaveCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FormatsTestSupport.h"
#include "ListFormats.h"

namespace {

// Each case says whether the old list file and the list tables can hold one record; the two table
// formats are expected to agree.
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
    // A record that fits every format comes first, so a refusal must come from the record under
    // test and must name it rather than the first record in the list.
    AddRecord(list, {"", "first", ".txt", 1, kJan23, 1});
    AddRecord(list, {c.folder, c.nameText, c.ext, 1, kJan23, 1});
    const FileData& record = *list.views[View::kAsRead][1];
    EXPECT_EQ(RecordFits(record, format::kOldList), c.oldList);
    EXPECT_EQ(RecordFits(record, format::kListTable), c.table);
    EXPECT_EQ(RecordFits(record, format::kListTableEx), c.table);
    // Only the old list file and the plain table go through CheckRecordsFit here; the table with
    // extra fields is checked by RecordFits alone.
    for (int format : {format::kOldList, format::kListTable}) {
      FileFailure failure;
      bool fits = format == format::kOldList ? c.oldList : c.table;
      EXPECT_EQ(CheckRecordsFit(list, format, &failure), fits ? Rc::kOk : Rc::kCannotWrite);
      if (!fits) {
        EXPECT_EQ(failure.kind, FailureKind::kCannotCarry);
        // The failure names the record by its internal path: folder, name and extension joined as
        // stored.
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
  // A list table with one row whose name holds '|', which the old list file has no way to write.
  const std::string table =
      tree.CreateFile("in.lft", "Listing of files CRC: \r\n\r\nDate       Time          Bytes  CRC Name\r\n" +
                                    std::string(71, '-') + "\r\n2000-01-23 09:05:03         12 0A1F sub\\x|y.txt\r\n");
  ListFile list(0);
  ASSERT_EQ(LoadListFile(list, table, "in", format::kListTable, NoProgress), Rc::kOk);
  FileFailure failure;
  EXPECT_EQ(SaveListFile(list, tree.Path("out.lf"), format::kOldList, 1, &failure), Rc::kCannotWrite);
  // The refusal comes before the output file is created, so no partial file is left behind.
  EXPECT_FALSE(std::filesystem::exists(tree.Path("out.lf")));
  EXPECT_EQ(failure.record, "sub\\x|y.txt");
  // The Japanese message shows the path with '/' separators, not the stored '\'. The English
  // message is only checked to contain that path.
  EXPECT_EQ(FailureReasonJa(failure), "sub/x|y.txt の名前は旧リストファイルに書けません");
  EXPECT_NE(FailureReasonEn(failure).find("sub/x|y.txt"), std::string::npos);

  // The same list still saves as a list table and reads back unchanged, so the refusal applies
  // only to the old list file.
  ASSERT_EQ(SaveListFile(list, tree.Path("out.lft"), format::kListTable, 1), Rc::kOk);
  ListFile back(1);
  ASSERT_EQ(LoadListFile(back, tree.Path("out.lft"), "b", format::kListTable, NoProgress), Rc::kOk);
  EXPECT_EQ(Describe(*back.views[View::kAsRead][0]), Describe(*list.views[View::kAsRead][0]));
}

}  // namespace
