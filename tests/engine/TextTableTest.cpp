#include "TextTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts are found by their bytes wherever they are kept, and every value
// stays with its text while the table grows.
TEST(TextTableTest, FindsTextsByTheirBytesAcrossGrowth) {
  std::vector<std::string> texts, copies;
  for (int i = 0; i < 5000; ++i) texts.push_back("folder\\" + std::to_string(i * 7919) + "\\");
  texts.push_back("");
  copies = texts;  // the same bytes at other addresses
  TextTable<int> table;
  for (size_t i = 0; i < texts.size(); ++i) {
    auto [value, added] = table.TryEmplace(texts[i], static_cast<int>(i));
    EXPECT_TRUE(added);
    EXPECT_EQ(*value, static_cast<int>(i));
  }
  EXPECT_EQ(table.Size(), texts.size());
  for (size_t i = 0; i < copies.size(); ++i) {
    auto [value, added] = table.TryEmplace(copies[i], -1);
    EXPECT_FALSE(added);
    EXPECT_EQ(*value, static_cast<int>(i));
    ASSERT_NE(table.Get(copies[i]), nullptr);
    EXPECT_EQ(*table.Get(copies[i]), static_cast<int>(i));
  }
  EXPECT_EQ(table.Get("folder\\1\\"), nullptr);
  EXPECT_EQ(TextTable<int>().Get(""), nullptr);
  EXPECT_EQ(table.Size(), texts.size());
}

}  // namespace
