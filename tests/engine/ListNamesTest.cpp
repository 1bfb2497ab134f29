// The name a list gets from the folder it was made from or the file it was
// read from.
#include "ListNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListNamesTest, FolderAndFileNames) {
  const std::string hyo = "\x95\x5C";  // 表: its second byte is '\'
  struct Case {
    const char* name;
    std::string path;
    bool folder;
    std::string listName;
  };
  const Case cases[] = {
      {"folder", "\\home\\u\\data\\", true, "data"},
      {"root folder", "\\", true, "root"},
      {"double-byte folder", "\\home\\" + hyo + "\\", true, hyo},
      {"list table", "\\home\\u\\list.lft", false, "list"},
      {"last dot splits", "\\home\\u\\a.b.lf", false, "a.b"},
      {"no extension", "\\home\\u\\list", false, "list"},
      {"nothing before the dot", "\\home\\u\\.lft", false, ".lft"},
      {"double-byte file", "\\" + hyo + "\\" + hyo + ".lft", false, hyo},
      {"dot in a folder", "\\home\\u.v\\list", false, "list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.folder ? ListNameOfFolder(c.path) : ListNameOfFile(c.path), c.listName);
  }
}

}  // namespace
