// What quorvane-cli reads of live folders: exclusions, CRCs taken from an
// earlier list, and duplicates checked byte by byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "CrcEngine.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

constexpr time_t kTime = 1000000000;

TEST(CliLiveFolders, MakeReusesCrcsOfUnchangedFilesAndLeavesOutExcluded) {
  TempTree tree;
  tree.CreateFile("data/kept.txt", "123456789", kTime);
  tree.CreateFile("data/build/out.o", "object", kTime);
  tree.CreateFile("data/note.tmp", "temporary", kTime);
  CliResult first =
      RunCli({"make", tree.Path("data"), "-o", tree.Path("old.lft"), "--exclude", "build", "--exclude", "*.tmp"});
  ASSERT_EQ(first.status, 0) << first.err;
  auto old = ReadList(tree.Path("old.lft"), format::kListTable);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->NowN, 1);
  // Same size and time, other bytes: a reused CRC does not see it, a read
  // one does.
  tree.CreateFile("data/kept.txt", "987654321", kTime);
  for (bool reuse : {true, false}) {
    SCOPED_TRACE(reuse ? "reused" : "read");
    std::vector<std::string> args = {"make", tree.Path("data"), "-o", tree.Path("new.lft"), "--force"};
    if (reuse) args.insert(args.end(), {"--reuse", tree.Path("old.lft")});
    CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto list = ReadList(tree.Path("new.lft"), format::kListTable);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->NowN, 3);
    EXPECT_EQ(list->validFields, field::kAllData);
    const FileData* kept = FindRecord(*list, "kept.txt");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->crc == 0x6F91, reuse);
  }
}

TEST(CliLiveFolders, DuplicatesWithTheSameCrcButOtherBytesAreNone) {
  // Two contents of one size and one CRC-16.
  std::mt19937 rng(11);
  std::string first(1000, '\0'), second(1000, '\0');
  for (char& ch : first) ch = static_cast<char>(rng());
  for (char& ch : second) ch = static_cast<char>(rng());
  auto crc = [](const std::string& s, size_t n) {
    return CrcEngine::UpdateBytewise(0xFFFF, reinterpret_cast<const unsigned char*>(s.data()), n);
  };
  const uint16_t head = crc(second, 998);
  for (uint32_t tail = 0; tail < 65536; ++tail) {
    unsigned char two[2] = {static_cast<unsigned char>(tail & 0xFF), static_cast<unsigned char>(tail >> 8)};
    if (CrcEngine::UpdateBytewise(head, two, 2) != crc(first, 1000)) continue;
    second[998] = static_cast<char>(two[0]);
    second[999] = static_cast<char>(two[1]);
    break;
  }
  ASSERT_EQ(crc(first, 1000), crc(second, 1000));
  TempTree tree;
  tree.CreateFile("data/one.bin", first, kTime);
  tree.CreateFile("data/two.bin", second, kTime);
  tree.CreateFile("data/three.bin", second, kTime);

  CliResult verified = RunCli({"dups", tree.Path("data"), "--json"});
  EXPECT_EQ(verified.status, 0) << verified.err;
  EXPECT_EQ(verified.out.find("one.bin"), std::string::npos) << verified.out;
  EXPECT_NE(verified.out.find("\"verified\": true"), std::string::npos) << verified.out;
  CliResult crcOnly = RunCli({"dups", tree.Path("data"), "--json", "--no-verify"});
  EXPECT_EQ(crcOnly.status, 0) << crcOnly.err;
  EXPECT_NE(crcOnly.out.find("one.bin"), std::string::npos) << crcOnly.out;
  EXPECT_EQ(crcOnly.out.find("\"verified\": true"), std::string::npos) << crcOnly.out;
}

// compare --verify with CRCs taken by --reuse: B's file cannot be read when
// its bytes are asked for. The pair is not identical in silence.
TEST(CliLiveFolders, AVerifiedComparisonNamesThePairItCouldNotVerify) {
  TempTree tree;
  tree.CreateDir("b");
  if (!MakeUnreadableFile(tree, "b/x.bin")) GTEST_SKIP() << "no unreadable file can be made here";
  struct stat st;
  ASSERT_EQ(stat(tree.Path("b/x.bin").c_str(), &st), 0);
  const std::string bytes(static_cast<size_t>(st.st_size), 's');
  tree.CreateFile("a/x.bin", bytes, st.st_mtime);
  // The earlier list knew B's file with these bytes, size and time.
  tree.CreateFile("old/x.bin", bytes, st.st_mtime);
  ASSERT_EQ(RunCli({"make", tree.Path("old"), "-o", tree.Path("old.lft")}).status, 0);

  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--reuse", tree.Path("old.lft"), "--verify"},
                       InLocale(kEnglish));
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(tree.Path("b/x.bin") + ": the bytes could not be compared (" + std::strerror(EACCES) + ")."),
            std::string::npos)
      << r.err;
  // The mark stays the comparison's; the pair does not count as identical.
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0], "○ ○ x.bin");
  EXPECT_EQ(lines[1], "Identical: 0");

  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--reuse", tree.Path("old.lft"), "--verify", "--json"});
  EXPECT_EQ(r.status, 2) << r.err;
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  ASSERT_EQ(json->size(), 2u) << r.out;
  EXPECT_EQ((*json)[0]["mark"].text, "○");
  EXPECT_FALSE((*json)[0]["verified"].boolean);
  EXPECT_EQ((*json)[0]["reason"].text, "unreadable");
  EXPECT_EQ((*json)[1]["summary"]["identical"].integer, 0);
  EXPECT_EQ((*json)[1]["summary"]["unverified"].integer, 1);

  // A list file's pairs are not read: the comparison says so.
  r = RunCli({"compare", tree.Path("old.lft"), tree.Path("a"), "--verify"}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Warning: --verify reads the files of folders only"), std::string::npos) << r.err;

  // Read for its CRC instead, the file fails as the walk's files do.
  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--verify"}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(tree.Path("b/x.bin")), std::string::npos) << r.err;
}

}  // namespace

namespace {

// compare and dups read the files of folders after their scans; on a
// terminal the reading shows the bar make shows, and nothing elsewhere.
TEST(CliLiveFolders, ReadingShowsTheBarOnlyOnATerminal) {
  TempTree tree;
  for (int i = 0; i < 20; ++i) {
    tree.CreateFile("a/f" + std::to_string(i), std::string(100000, static_cast<char>('a' + i)));
    tree.CreateFile("b/f" + std::to_string(i), std::string(100000, static_cast<char>('a' + i)));
  }
  // Every file shares its size: each command reads them all.
  const std::vector<std::vector<std::string>> commands = {{"compare", tree.Path("a"), tree.Path("b")},
                                                          {"dups", tree.Path("a")}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    CliProcess::Options terminal = InLocale(kEnglish);
    terminal.stderrTerminal = true;
    CliResult r = RunCli(command, terminal);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Reading CRCs"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("% "), std::string::npos) << r.err;  // a share of the bytes to read

    std::vector<std::string> quiet = command;
    quiet.push_back("--quiet");
    EXPECT_EQ(RunCli(quiet, terminal).err, "");
    EXPECT_EQ(RunCli(command, InLocale(kEnglish)).err, "");
  }
}

}  // namespace
