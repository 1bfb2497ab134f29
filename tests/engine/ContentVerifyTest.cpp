// Duplicate search checked against the files' bytes, on real trees.
#include "ContentVerify.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ByteProgress.h"
#include "CodePage.h"
#include "CrcTwins.h"
#include "ListBuilder.h"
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
    const FileData* f = list.views[View::kAsRead][i];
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
      {"verified with empty files", {true, true, 0, ""}, 3},
      {"minimum size", {true, false, 100, ""}, 1},
      {"CRC only", {false, false, 0, ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile list(0);
    ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
    // A file alone with its size is never read: gone, it would be an issue.
    unlink(tree.Path("unique.dat").c_str());
    DuplicateResult result;
    Counted found = FindVerifiedDuplicates(list, 2, c.options, NoProgress, result);
    tree.CreateFile("unique.dat", std::string(777, 'u'));
    EXPECT_TRUE(list.scanIssues.empty());
    auto groups = Groups(list);
    EXPECT_EQ(list.Compared, CompareState::kDuplicatesSizeCrc);
    EXPECT_EQ(Counted::Of(list.CmpSameNum), found);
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
    for (int i = 0; i < list.NowN; ++i) records[RelPath(*list.views[View::kAsRead][i])] = list.views[View::kAsRead][i];
    EXPECT_EQ(records["copy\\a.bin"]->state, Mark::kSame);
    EXPECT_EQ(records["copy\\c.bin"]->state, Mark::kTimeDiff);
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
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  ASSERT_EQ(list.CrcPass(NoProgress), Rc::kOk);
  list.LFState = Origin::kListFile;  // as read from a list file
  // A CRC collision as a list file may hold one, and a file gone since.
  for (int i = 0; i < list.NowN; ++i)
    if (list.views[View::kAsRead][i]->Name() == "two") list.views[View::kAsRead][i]->crc = 0x1234;
  unlink(tree.Path("f/moved.txt").c_str());

  DuplicateOptions inTree;
  inTree.base = tree.Root();
  DuplicateResult result;
  EXPECT_EQ(FindVerifiedDuplicates(list, 1, inTree, NoProgress, result), Counted::Of(4));
  auto groups = Groups(list);
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(result.verified.size(), 2u);
  std::map<std::set<std::string>, uint8_t> verified;
  for (const auto& [number, members] : groups) verified[members] = result.verified[number - 1];
  EXPECT_EQ(verified, (std::map<std::set<std::string>, uint8_t>{{{"a\\one.txt", "b\\one.txt"}, 1},
                                                                {{"e\\moved.txt", "f\\moved.txt"}, 0}}));
  EXPECT_EQ(list.Compared, CompareState::kDuplicatesNameSizeCrc);
  // A file gone since the list was made is no read failure.
  EXPECT_TRUE(result.issues.empty());

  // Without a base folder nothing is read: every group rests on its CRC.
  DuplicateResult unread;
  EXPECT_EQ(FindVerifiedDuplicates(list, 1, DuplicateOptions{}, NoProgress, unread), Counted::Of(6));
  EXPECT_EQ(unread.verified, (std::vector<uint8_t>{0, 0, 0}));

  // Without verification the CRC's answer stands, collision included.
  DuplicateResult crcOnly;
  EXPECT_EQ(FindVerifiedDuplicates(list, 1, DuplicateOptions{false, false, 0, ""}, NoProgress, crcOnly),
            Counted::Of(6));
  EXPECT_EQ(FindVerifiedDuplicates(list, 3, DuplicateOptions{}, NoProgress, crcOnly), Rc::kBadArgument);
  EXPECT_EQ(FindVerifiedDuplicates(
                list, 2, inTree, [](const ProgressEvent&) { return 1; }, crcOnly),
            Rc::kStopped);
}

// The paths a list file holds: one inside the base, the others leading out
// to a file whose bytes equal it. Read, the file outside would make a group
// with it; the file inside differs from its partner.
TEST(ContentVerifyTest, AListFilesPathsAreReadOnlyBeneathTheBase) {
  TempTree tree;
  tree.CreateFile("base/in/a.txt", "AAAA", 1000000000);
  tree.CreateFile("base/in/b.txt", "BBBB", 1000000000);
  tree.CreateFile("base/in/gone.txt", "AAAA", 1000000000);
  tree.CreateFile("outside/secret", "AAAA", 1000000000);
  ASSERT_EQ(symlink("../outside", tree.Path("base/dir-out").c_str()), 0);
  ASSERT_EQ(symlink(tree.Path("outside/secret").c_str(), tree.Path("base/link-out").c_str()), 0);
  const std::string absolute = CodePage::NativePathToInternal(tree.Path("outside/"));
  auto list = ListBuilder()
                  .Add("in\\", "a", ".txt", 4, 1000000000, 0x1234)
                  .Add("in\\", "b", ".txt", 4, 1000000000, 0x1234)
                  .Add("in\\", "gone", ".txt", 4, 1000000000, 0x1234)
                  .Add("..\\outside\\", "secret", "", 4, 1000000000, 0x1234)
                  .Add("in\\..\\..\\outside\\", "secret", "", 4, 1000000000, 0x1234)
                  .Add(absolute, "secret", "", 4, 1000000000, 0x1234)
                  .Add("dir-out\\", "secret", "", 4, 1000000000, 0x1234)
                  .Add("", "link-out", "", 4, 1000000000, 0x1234)
                  .Build();
  unlink(tree.Path("base/in/gone.txt").c_str());
  DuplicateOptions options;
  options.base = tree.Path("base");
  DuplicateResult result;
  EXPECT_EQ(FindVerifiedDuplicates(*list, 2, options, NoProgress, result), Counted::Of(0));
  std::set<std::string> refused;
  for (const VerifyIssue& issue : result.issues) {
    EXPECT_EQ(issue.failure.kind, VerifyFailureKind::kOutsideBase) << RelPath(*issue.record);
    refused.insert(RelPath(*issue.record));
  }
  EXPECT_EQ(refused, (std::set<std::string>{"..\\outside\\secret", "in\\..\\..\\outside\\secret", absolute + "secret",
                                            "dir-out\\secret", "link-out"}));
}

// A list file read beneath its base: hard links, and a link with its
// target, are one file there as on a folder. Deleting one "duplicate" of
// them would free nothing, or lose the file a link points to.
TEST(ContentVerifyTest, AListFilesNamesOfOneFileAreNoDuplicatesOfEachOther) {
  TempTree tree;
  tree.CreateFile("base/a.txt", "AAAA", 1000000000);
  tree.CreateFile("base/copy/a.txt", "AAAA", 1000000000);
  tree.CreateFile("base/b.txt", "BBBB", 1000000000);
  ASSERT_EQ(link(tree.Path("base/b.txt").c_str(), tree.Path("base/hard.txt").c_str()), 0);
  ASSERT_EQ(symlink("../a.txt", tree.Path("base/copy/link.txt").c_str()), 0);
  ASSERT_EQ(symlink("copy", tree.Path("base/alias").c_str()), 0);
  auto list = ListBuilder()
                  .Add("alias\\", "a", ".txt", 4, 1000000000, 0x1234)
                  .Add("", "a", ".txt", 4, 1000000000, 0x1234)
                  .Add("copy\\", "link", ".txt", 4, 1000000000, 0x1234)
                  .Add("copy\\", "a", ".txt", 4, 1000000000, 0x1234)
                  .Add("", "b", ".txt", 4, 1000000000, 0x5678)
                  .Add("", "hard", ".txt", 4, 1000000000, 0x5678)
                  .Build();
  DuplicateOptions options;
  options.base = tree.Path("base");
  DuplicateResult result;
  EXPECT_EQ(FindVerifiedDuplicates(*list, 2, options, NoProgress, result), Counted::Of(2));
  EXPECT_EQ(Groups(*list), (std::map<int, std::set<std::string>>{{1, {"a.txt", "copy\\a.txt"}}}));
  EXPECT_EQ(result.files, (std::vector<int32_t>{2}));
  std::map<std::string, std::set<std::string>> sameFiles;
  for (const auto& [record, names] : result.sameFileAs)
    for (const FileData* name : names) sameFiles[RelPath(*record)].insert(RelPath(*name));
  EXPECT_EQ(sameFiles, (std::map<std::string, std::set<std::string>>{{"a.txt", {"copy\\link.txt"}},
                                                                     {"copy\\a.txt", {"alias\\a.txt"}}}));
  EXPECT_TRUE(result.issues.empty());
}

// A folder's pair of which one file is no longer what the walk saw: the
// other is no duplicate of anything, and the failure is told.
TEST(ContentVerifyTest, AMemberThatCannotBeReadLeavesItsGroupAndIsAnIssue) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
    VerifyFailureKind kind;
    int error;
  } cases[] = {
      {"removed", [](const std::string& p) { unlink(p.c_str()); }, VerifyFailureKind::kUnreadable, ENOENT},
      {"a FIFO now",
       [](const std::string& p) {
         unlink(p.c_str());
         mkfifo(p.c_str(), 0644);
       },
       VerifyFailureKind::kNotRegular, 0},
      {"shrunk", [](const std::string& p) { EXPECT_EQ(truncate(p.c_str(), 2), 0); }, VerifyFailureKind::kChanged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.CreateFile("one.txt", "same bytes", 1000000000);
    tree.CreateFile("two.txt", "same bytes", 1000000000);
    ListFile list(0);
    ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
    c.damage(tree.Path("two.txt"));
    DuplicateResult result;
    EXPECT_EQ(FindVerifiedDuplicates(list, 2, DuplicateOptions{}, NoProgress, result), Counted::Of(0));
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(RelPath(*result.issues[0].record), "two.txt");
    EXPECT_EQ(result.issues[0].failure.kind, c.kind);
    EXPECT_EQ(result.issues[0].failure.error, c.error);
  }
}

// A display of progress follows the bytes compared up to the bytes to
// compare, block by block, over the whole search.
TEST(ContentVerifyTest, ByteComparisonsCountTheirBytesForAProgressDisplay) {
  TempTree tree;
  const std::string big(300000, 'b');  // three blocks
  for (const char* name : {"a", "b", "c"}) tree.CreateFile(std::string("copy/") + name + ".bin", big);
  tree.CreateFile("pair/x.txt", "pair content");
  tree.CreateFile("pair/y.txt", "pair content");
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  ByteProgress progress;
  DuplicateResult result;
  ASSERT_EQ(FindVerifiedDuplicates(list, 2, DuplicateOptions{}, progress.Callback(), result), Counted::Of(5));
  // After the CRC pass of the run of three, every member but a group's first.
  progress.ExpectRunTo(3 * 300000 + 2 * 300000 + 12, 7);
  EXPECT_EQ(progress.Paths(), (std::set<std::string>{"copy\\b.bin", "copy\\c.bin", "pair\\y.txt"}));
}

// A member that differs from the first class deep inside is compared with
// the next class too: the total grows by it, so that the bytes compared
// never run past the total.
TEST(ContentVerifyTest, AMemberComparedWithTwoClassesRaisesTheTotal) {
  const auto [one, other] = CrcTwins();
  const std::string start(300000, 's');  // the difference lies in the third block
  TempTree tree;
  tree.CreateFile("a.bin", start + one);
  tree.CreateFile("b.bin", start + other);
  tree.CreateFile("c.bin", start + other);
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  ByteProgress progress;
  DuplicateResult result;
  ASSERT_EQ(FindVerifiedDuplicates(list, 2, DuplicateOptions{}, progress.Callback(), result), Counted::Of(2));
  EXPECT_EQ(Groups(list), (std::map<int, std::set<std::string>>{{1, {"b.bin", "c.bin"}}}));
  const int64_t size = static_cast<int64_t>(start.size() + one.size());
  const int64_t firstBlocks = 2 * 131072;  // compared before the differing block
  int64_t before = 0;
  for (const ByteProgress::Seen& s : progress.Events()) {
    EXPECT_GT(s.done, before);
    EXPECT_LE(s.done, s.total);
    before = s.done;
  }
  // After the CRC pass of all three: b against a; c against a, then against b.
  EXPECT_EQ(progress.Events().back().done, 3 * size + 2 * firstBlocks + size);
  EXPECT_EQ(progress.Events().back().total, 3 * size + 3 * size);
}

}  // namespace
