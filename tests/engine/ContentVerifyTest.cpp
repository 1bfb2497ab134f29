// Duplicate search checked against the files' bytes, on real trees.
#include "ContentVerify.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CodePage.h"
#include "TempTree.h"

namespace {

std::string InternalBase(const TempTree& tree) {
  return CodePage::NativePathToInternal(tree.Root() + "/");
}

std::string RelPath(const FileData& f) {
  return std::string(f.Folder()) + std::string(f.Name()) + std::string(f.Ext());
}

// The groups as sets of relative paths, by group number.
std::map<int, std::set<std::string>> Groups(const ListFile& list) {
  std::map<int, std::set<std::string>> groups;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.views[0][i];
    if (f->doubledIndex > 0) groups[f->doubledIndex].insert(RelPath(*f));
  }
  return groups;
}

std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

TEST(ContentVerifyTest, LiveFolderReportsOnlyByteIdenticalFiles) {
  TempTree tree;
  std::mt19937 rng(20240611);
  // Same-size random files: their CRC-16s collide in dozens of pairs.
  for (int i = 0; i < 2000; ++i) tree.CreateFile("r/" + std::to_string(i) + ".bin", RandomBytes(rng, 4096));
  const std::string same = RandomBytes(rng, 4096);
  tree.CreateFile("copy/a.bin", same, 1000000000);
  tree.CreateFile("copy/b.bin", same, 1000000000);
  tree.CreateFile("copy/c.bin", same, 1200000000);
  tree.CreateFile("pair/x.txt", "pair content");
  tree.CreateFile("pair/y.txt", "pair content");
  tree.CreateFile("pair/differs1.txt", "0123456789abc");
  tree.CreateFile("pair/differs2.txt", "0123456789abd");
  tree.CreateFile("empty1", "");
  tree.CreateFile("empty2", "");
  tree.CreateFile("unique.dat", std::string(777, 'u'));

  struct Case {
    const char* name;
    DuplicateOptions options;
    size_t groups;  // 0 = more than the true ones (CRC collisions)
  } cases[] = {
      {"verified", {}, 2},
      {"verified with empty files", {true, true, 0}, 3},
      {"minimum size", {true, false, 100}, 1},
      {"CRC only", {false, false, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile list(0);
    ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), 0);
    // A file alone with its size is never read: gone, it would be an issue.
    unlink(tree.Path("unique.dat").c_str());
    DuplicateResult result;
    int found = FindVerifiedDuplicates(list, 2, c.options, NoProgress, result);
    tree.CreateFile("unique.dat", std::string(777, 'u'));
    EXPECT_TRUE(list.scanIssues.empty());
    auto groups = Groups(list);
    EXPECT_EQ(list.Compared, 5);
    EXPECT_EQ(list.CmpSameNum, found);
    EXPECT_EQ(result.verified.size(), groups.size());
    if (c.groups == 0) {
      EXPECT_GT(groups.size(), 10u);  // the 16-bit CRC alone cannot tell them apart
      for (uint8_t v : result.verified) EXPECT_EQ(v, 0);
      continue;
    }
    std::set<std::set<std::string>> expected = {{"copy\\a.bin", "copy\\b.bin", "copy\\c.bin"}};
    if (c.options.minSize == 0) expected.insert({"pair\\x.txt", "pair\\y.txt"});
    if (c.options.includeEmpty) expected.insert({"empty1", "empty2"});
    std::set<std::set<std::string>> got;
    for (const auto& [number, members] : groups) got.insert(members);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(groups.size(), c.groups);
    for (uint8_t v : result.verified) EXPECT_EQ(v, 1);
    auto records = std::map<std::string, const FileData*>();
    for (int i = 0; i < list.NowN; ++i) records[RelPath(*list.views[0][i])] = list.views[0][i];
    EXPECT_EQ(records["copy\\a.bin"]->state, mark::kSame);
    EXPECT_EQ(records["copy\\c.bin"]->state, mark::kTimeDiff);
  }
}

TEST(ContentVerifyTest, ListFileGroupsAreVerifiedWhereTheFilesStillAre) {
  TempTree tree;
  tree.CreateFile("a/one.txt", "same text", 1000000000);
  tree.CreateFile("b/one.txt", "same text", 1000000000);
  tree.CreateFile("c/two.txt", "AAAA", 1000000000);
  tree.CreateFile("d/two.txt", "BBBB", 1000000000);
  tree.CreateFile("e/moved.txt", "moved", 1000000000);
  tree.CreateFile("f/moved.txt", "moved", 1000000000);
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), 0);
  ASSERT_EQ(list.CrcPass(NoProgress), 0);
  list.LFState = 1;  // as read from a list file
  // A CRC collision as a list file may hold one, and a file gone since.
  for (int i = 0; i < list.NowN; ++i)
    if (list.views[0][i]->Name() == "two") list.views[0][i]->crc = 0x1234;
  unlink(tree.Path("f/moved.txt").c_str());

  DuplicateResult result;
  EXPECT_EQ(FindVerifiedDuplicates(list, 1, DuplicateOptions{}, NoProgress, result), 4);
  auto groups = Groups(list);
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(result.verified.size(), 2u);
  std::map<std::set<std::string>, uint8_t> verified;
  for (const auto& [number, members] : groups) verified[members] = result.verified[number - 1];
  EXPECT_EQ(verified, (std::map<std::set<std::string>, uint8_t>{{{"a\\one.txt", "b\\one.txt"}, 1},
                                                                {{"e\\moved.txt", "f\\moved.txt"}, 0}}));
  EXPECT_EQ(list.Compared, 4);

  // Without verification the CRC's answer stands, collision included.
  DuplicateResult crcOnly;
  EXPECT_EQ(FindVerifiedDuplicates(list, 1, DuplicateOptions{false, false, 0}, NoProgress, crcOnly), 6);
  EXPECT_EQ(FindVerifiedDuplicates(list, 3, DuplicateOptions{}, NoProgress, crcOnly), -994);
  EXPECT_EQ(FindVerifiedDuplicates(
                list, 2, DuplicateOptions{}, [] { return 1; }, crcOnly),
            -999);
}

}  // namespace
