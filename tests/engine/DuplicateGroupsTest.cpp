// The groups of a finished duplicate search as output lists them.
#include "DuplicateGroups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ListBuilder.h"
#include "TempTree.h"

namespace {

// The folder carries its trailing backslash, so the result reads like copy\a.txt.
std::string RelPath(const FileData* f) {
  return std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext());
}

// Sorts the paths within each group, so the comparison does not depend on member order. The order
// of the groups is kept.
std::vector<std::vector<std::string>> Paths(const std::vector<DuplicateGroup>& groups) {
  std::vector<std::vector<std::string>> paths;
  for (const DuplicateGroup& group : groups) {
    paths.emplace_back();
    for (const FileData* f : group.members) paths.back().push_back(RelPath(f));
    std::sort(paths.back().begin(), paths.back().end());
  }
  return paths;
}

// Hard links of one file are members each with --hard-links, but one file:
// they waste nothing.
TEST(DuplicateGroupsTest, AFoldersGroupsCountDistinctFiles) {
  TempTree tree;
  tree.CreateFile("a.txt", "AAAA");
  tree.CreateFile("copy/a.txt", "AAAA");
  tree.CreateFile("b.txt", "BBBBBBBBBB");
  tree.CreateFile("copy/b.txt", "BBBBBBBBBB");
  // hard.txt is a second name of b.txt, so the b group has three members but two files.
  ASSERT_EQ(link(tree.Path("b.txt").c_str(), tree.Path("hard.txt").c_str()), 0);
  tree.CreateFile("single.txt", "S");
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "t", NoProgress), Rc::kOk);
  DuplicateOptions options;
  options.hardLinks = true;
  DuplicateResult result;
  // Five members are found, and single.txt has no partner.
  ASSERT_EQ(FindVerifiedDuplicates(list, 2, options, NoProgress, result), Counted::Of(5));

  const std::vector<DuplicateGroup> groups = VerifiedGroups(list, result);
  EXPECT_EQ(Paths(groups),
            (std::vector<std::vector<std::string>>{{"a.txt", "copy\\a.txt"}, {"b.txt", "copy\\b.txt", "hard.txt"}}));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].files, 2);
  EXPECT_EQ(groups[1].files, 2);
  EXPECT_TRUE(groups[0].verified && groups[1].verified);
  // Each group wastes its size times the number of files beyond the first. That is 4 × (2 − 1) for
  // a and 10 × (2 − 1) for b, so the hard link adds nothing.
  EXPECT_EQ(WastedBytes(groups), 4 + 10);
  EXPECT_EQ(GroupMembers(list).size(), 2u);
}

// A list file's groups without a folder to read rest on the CRC: every
// member a file of its own, the group unverified.
TEST(DuplicateGroupsTest, AListFilesGroupsRestOnTheCrc) {
  auto list = ListBuilder()
                  .Add("", "a", ".txt", 7, 1, 0x1234)
                  .Add("x\\", "a", ".txt", 7, 2, 0x1234)
                  .Add("y\\", "a", ".txt", 7, 3, 0x1234)
                  .Add("", "b", ".txt", 7, 1, 0x9999)
                  .Build();
  DuplicateResult result;
  // Three records share size 7 and CRC 0x1234, while b's CRC differs.
  ASSERT_EQ(FindVerifiedDuplicates(*list, 2, DuplicateOptions{}, NoProgress, result), Counted::Of(3));
  const std::vector<DuplicateGroup> groups = VerifiedGroups(*list, result);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].members.size(), 3u);
  EXPECT_EQ(groups[0].files, 3);
  // There is no folder to read bytes from, so the group is not verified. Each record counts as a
  // file of its own.
  EXPECT_FALSE(groups[0].verified);
  // 7 bytes times 2 extra files gives 14. An empty group list wastes 0.
  EXPECT_EQ(WastedBytes(groups), 14);
  EXPECT_EQ(WastedBytes({}), 0);
}

}  // namespace
