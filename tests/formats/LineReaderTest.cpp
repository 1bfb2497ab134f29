// Line splitting shared by every reader, from memory and from files, with
// lines that cross the reader's block boundary.
#include "LineReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "FormatsTestSupport.h"

namespace {

// Collects every line until Next returns false, copying each view into a string.
std::vector<std::string> LinesOf(LineReader& in) {
  std::vector<std::string> lines;
  std::string_view line;
  while (in.Next(line)) lines.emplace_back(line);
  return lines;
}

// A CR is dropped wherever it stands, Ctrl-Z ends the input even in mid-line, and NUL bytes stay.
// The final line end adds no empty line, and a lone CR after it yields nothing.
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
    // A fresh reader for each case reads the bytes from memory. Failed stays false even when
    // Ctrl-Z cuts the input short.
    LineReader in;
    in.Attach(c.bytes);
    EXPECT_EQ(LinesOf(in), c.lines);
    EXPECT_FALSE(in.Failed());
  }
}

TEST(LineReaderTest, LinesAcrossBlocksOfAFile) {
  // Lines longer than the reader's block, and line ends split across blocks.
  const size_t block = 1 << 20;
  // The stray CR one block plus five bytes in must be dropped from a line that spans four blocks.
  std::string huge(3 * block + 17, 'x');
  huge[block + 5] = '\r';
  // The first line's CR falls on the last byte of the first block and its LF on the first byte of
  // the second.
  std::string bytes =
      std::string(block - 1, 'a') + "\r\n" + huge + "\n" + std::string(block - 2, 'b') + "\r\n" + "tail";
  TempTree tree;
  // A bound of four blocks admits the longest line, three blocks plus 17 bytes.
  LineReader in(4 * block);
  ASSERT_TRUE(in.Open(tree.CreateFile("big", bytes)));
  std::string hugeWithoutCr = huge;
  hugeWithoutCr.erase(block + 5, 1);
  std::vector<std::string> expected = {std::string(block - 1, 'a'), hugeWithoutCr, std::string(block - 2, 'b'), "tail"};
  std::vector<std::string> lines = LinesOf(in);
  ASSERT_EQ(lines.size(), expected.size());
  // EXPECT_TRUE on the comparison reports only the line index on failure, not megabytes of text.
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i] == expected[i]) << "line " << i;
}

TEST(LineReaderTest, ALineOverTheBoundEndsTheReading) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    LineReader::Bytes rule;
    std::string bytes;
    Lines lines;  // the lines before the refused one
    bool tooLong;
  } cases[] = {
      {"lines of the bound", LineReader::Bytes::kListFile, "abcd\nefgh", {"abcd", "efgh"}, false},
      {"one byte over", LineReader::Bytes::kListFile, "abcd\nabcde\nz\n", {"abcd"}, true},
      {"last line over, no line end", LineReader::Bytes::kListFile, "ab\nabcde", {"ab"}, true},
      {"CRs count", LineReader::Bytes::kListFile, "ab\r\r\r\n", {}, true},
      {"the CR of CR LF counts", LineReader::Bytes::kListFile, "abcd\r\n", {}, true},
      {"Ctrl-Z ends before the bound",
       LineReader::Bytes::kListFile,
       "abc\x1A"
       "defgh",
       {"abc"},
       false},
      {"raw keeps CR and Ctrl-Z", LineReader::Bytes::kRaw, "a\rb\n\x1A\r\n", {"a\rb", "\x1A\r"}, false},
      {"raw over", LineReader::Bytes::kRaw, "abcd\r\n", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a bound of 4, a line of exactly 4 bytes is kept. Five bytes before the LF are refused
    // even when some are CRs that would be dropped, and nothing after a refused line is returned.
    LineReader in(4, c.rule);
    in.Attach(c.bytes);
    EXPECT_EQ(LinesOf(in), c.lines);
    EXPECT_EQ(in.TooLong(), c.tooLong);
    if (c.tooLong) {
      // LineNumber counts from 1, so after a refusal it names the refused line, one past the lines
      // returned.
      EXPECT_EQ(in.LineNumber(), static_cast<int64_t>(c.lines.size()) + 1);
    }
    EXPECT_FALSE(in.Failed());
  }
}

TEST(LineReaderTest, EndlessInputWithoutLineFeedsIsRefusedAtTheBound) {
  // /dev/zero never ends: the reader stops after the bound and one block.
  int fd = open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  LineReader in(LineReader::kListLineMax);
  // Next must return false without hanging, with TooLong set and Failed clear.
  in.ReadFrom(fd);
  std::string_view line;
  EXPECT_FALSE(in.Next(line));
  EXPECT_TRUE(in.TooLong());
  EXPECT_FALSE(in.Failed());
  close(fd);

  // A sparse file of a terabyte costs no more (and takes no disk space).
  TempTree tree;
  const std::string sparse = tree.CreateFile("sparse.lft", "Listing of files CRC: \r\n");
  // truncate extends the file to 2^40 bytes, all zeros after the title line, so the second line
  // meets the bound before any LF.
  ASSERT_EQ(truncate(sparse.c_str(), off_t{1} << 40), 0);
  LineReader file;
  ASSERT_TRUE(file.Open(sparse));
  EXPECT_TRUE(file.Next(line));
  EXPECT_FALSE(file.Next(line));
  EXPECT_TRUE(file.TooLong());
}

TEST(LineReaderTest, ReadsAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "a\r\nb", 4), 4);
  // Closing the write end gives the reader end of input, so the unterminated "b" still comes back
  // as a line.
  close(ends[1]);
  LineReader in;
  in.ReadFrom(ends[0]);
  EXPECT_EQ(LinesOf(in), (std::vector<std::string>{"a", "b"}));
  close(ends[0]);
}

TEST(LineReaderTest, OnlyRegularFilesOpen) {
  TempTree tree;
  LineReader missing, folder, fifo;
  EXPECT_FALSE(missing.Open(tree.Path("missing")));
  EXPECT_FALSE(folder.Open(tree.CreateDir("d")));
  // Opening a named pipe for reading would otherwise block until a writer appears, and this test
  // would hang.
  ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(fifo.Open(tree.Path("fifo")));  // and does not wait for a writer
}

}  // namespace
