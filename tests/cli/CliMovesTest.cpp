// quorvane-cli compare --moves: files moved or renamed between the sides,
// told after the rows whose marks stay as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

constexpr time_t kTime = 1000000000;

// a and b: a moved file, a renamed one, a pair of one size and CRC but other
// bytes, two copies on each side that no name tells apart, and a file kept.
void MakeTrees(const TempTree& tree) {
  auto [one, other] = CrcTwins();
  tree.CreateFile("a/same.txt", "same", kTime);
  tree.CreateFile("b/same.txt", "same", kTime);
  tree.CreateFile("a/old/report.txt", "the report", kTime);
  tree.CreateFile("b/new/report.txt", "the report", kTime);
  tree.CreateFile("a/notes/draft.md", "some notes", kTime);
  tree.CreateFile("b/notes/final.md", "some notes", kTime);
  tree.CreateFile("a/twin.bin", one, kTime);
  tree.CreateFile("b/twin2.bin", other, kTime);
  tree.CreateFile("a/p/x.dat", "copied", kTime);
  tree.CreateFile("a/q/x.dat", "copied", kTime);
  tree.CreateFile("b/r/x.dat", "copied", kTime);
  tree.CreateFile("b/s/x.dat", "copied", kTime);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(CliMoves, FoldersAddMovesConfirmedByBytesAndKeepEveryOtherLine) {
  TempTree tree;
  MakeTrees(tree);
  CliResult plain = RunCli({"compare", tree.Path("a"), tree.Path("b")});
  CliResult moves = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--moves"});
  EXPECT_EQ(moves.status, 1) << moves.err;
  EXPECT_EQ(moves.err, "");
  EXPECT_EQ(plain.out.find("→"), std::string::npos);
  // The rows and counts of the comparison, then the moves before the counts.
  std::vector<std::string> expected = SplitLines(plain.out);
  ASSERT_GE(expected.size(), 3u);
  expected.insert(expected.end() - 3, {"→ → notes/draft.md -> notes/final.md", "→ → old/report.txt -> new/report.txt",
                                       "? ? p/x.dat | q/x.dat -> r/x.dat | s/x.dat"});
  expected.push_back("移動：2　不確定：1");
  EXPECT_EQ(SplitLines(moves.out), expected);
  // Paths alone are the differing rows, the moved files among them.
  EXPECT_EQ(RunCli({"compare", tree.Path("a"), tree.Path("b"), "-0", "--moves"}).out,
            RunCli({"compare", tree.Path("a"), tree.Path("b"), "-0"}).out);
}

// Moves between list files rest on the strongest evidence both lists keep:
// the CRC alone (said so), or the digests of their digest files, which tell
// the CRC twins apart.
TEST(CliMoves, ListFilesRestOnTheirDigestsOrOnTheCrcAndSaySo) {
  TempTree tree;
  MakeTrees(tree);
  struct Case {
    const char* name;
    const char* digest;  // the option of make, "" for none
    std::string note;
    std::vector<std::string> moved;
    int movedCount;
  };
  const std::vector<std::string> byDigest{"notes/draft.md -> notes/final.md digest",
                                          "old/report.txt -> new/report.txt digest"};
  const Case cases[] = {
      {"no digests",
       "",
       "Note: moves that involve a list file rest on the size and CRC-16 alone (one match in "
       "65,536 can be false).\n",
       // Without the bytes, the CRC twins pass for a move.
       {"twin.bin -> twin2.bin crc", "notes/draft.md -> notes/final.md crc", "old/report.txt -> new/report.txt crc"},
       3},
      {"xxh128", "--digest=xxh128", "", byDigest, 2},
      {"sha256", "--digest=sha256", "", byDigest, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* side : {"a", "b"}) {
      std::vector<std::string> make{"make", tree.Path(side), "-o", tree.Path(std::string(c.name) + side + ".lft")};
      if (*c.digest) make.push_back(c.digest);
      ASSERT_EQ(RunCli(make).status, 0);
    }
    CliProcess::Options english;
    english.locale = kEnglish;
    CliResult r = RunCli({"compare", tree.Path(std::string(c.name) + "a.lft"), tree.Path(std::string(c.name) + "b.lft"),
                          "--moves", "--json"},
                         english);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, c.note);
    auto lines = ParseJsonLines(r.out);
    ASSERT_TRUE(lines) << r.out;
    std::vector<std::string> moved, ambiguous;
    for (const JsonValue& line : *lines) {
      if (line["status"].text == "moved") {
        EXPECT_EQ(line.Keys(), (std::vector<std::string>{"status", "path_a", "path_b", "basis"}));
        moved.push_back(line["path_a"].text + " -> " + line["path_b"].text + " " + line["basis"].text);
      }
      if (line["status"].text == "ambiguous") {
        for (const char* key : {"a", "b"})
          for (const JsonValue& file : line[key].items) ambiguous.push_back(file["path"].text);
      }
      // Marks stay: every file of a move is still a missing row.
      if (line["side"].text == "a" || line["side"].text == "b") {
        EXPECT_EQ(line["status"].text, "missing");
      }
    }
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(ambiguous, (std::vector<std::string>{"p/x.dat", "q/x.dat", "r/x.dat", "s/x.dat"}));
    const JsonValue& summary = lines->back()["summary"];
    EXPECT_EQ(summary["moved"].integer, c.movedCount);
    EXPECT_EQ(summary["ambiguous"].integer, 1);
    EXPECT_EQ(summary["a"]["missing"].integer, 5);
  }
}

}  // namespace
