// Line splitting shared by every reader, from memory and from files, with
// lines that cross the reader's block boundary.
#include "LineReader.h"

#include <gtest/gtest.h>

#include "FormatsTestSupport.h"

namespace {

std::vector<std::string> LinesOf(LineReader& in) {
  std::vector<std::string> lines;
  std::string_view line;
  while (in.Next(line)) lines.emplace_back(line);
  return lines;
}

TEST(LineReaderTest, SplitsLikeAListFileReader) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"empty", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"bare LF", "a\nb\n", {"a", "b"}},
      {"CR anywhere", "\ra\rb\r\r\nc", {"ab", "c"}},
      {"empty lines", "\r\n\na\r\n\r\n", {"", "", "a", ""}},
      {"last line without end", "a\r\nbc", {"a", "bc"}},
      {"trailing CR only", "a\r\n\r", {"a"}},
      {"Ctrl-Z after a line",
       "a\r\n\x1A"
       "b\r\n",
       {"a"}},
      {"Ctrl-Z inside a line",
       "a\r\nb\x1A"
       "c\r\n",
       {"a", "b"}},
      {"Ctrl-Z first",
       "\x1A"
       "a",
       {}},
      {"NUL kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineReader in;
    in.Attach(c.bytes);
    EXPECT_EQ(LinesOf(in), c.lines);
    EXPECT_FALSE(in.Failed());
  }
}

TEST(LineReaderTest, LinesAcrossBlocksOfAFile) {
  // Lines longer than the reader's block, and line ends split across blocks.
  const size_t block = 1 << 20;
  std::string huge(3 * block + 17, 'x');
  huge[block + 5] = '\r';
  std::string bytes =
      std::string(block - 1, 'a') + "\r\n" + huge + "\n" + std::string(block - 2, 'b') + "\r\n" + "tail";
  TempTree tree;
  LineReader in;
  ASSERT_TRUE(in.Open(tree.CreateFile("big", bytes)));
  std::string hugeWithoutCr = huge;
  hugeWithoutCr.erase(block + 5, 1);
  std::vector<std::string> expected = {std::string(block - 1, 'a'), hugeWithoutCr, std::string(block - 2, 'b'), "tail"};
  std::vector<std::string> lines = LinesOf(in);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i] == expected[i]) << "line " << i;
}

TEST(LineReaderTest, OnlyRegularFilesOpen) {
  TempTree tree;
  LineReader missing, folder, fifo;
  EXPECT_FALSE(missing.Open(tree.Path("missing")));
  EXPECT_FALSE(folder.Open(tree.CreateDir("d")));
  ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(fifo.Open(tree.Path("fifo")));  // and does not wait for a writer
}

}  // namespace
