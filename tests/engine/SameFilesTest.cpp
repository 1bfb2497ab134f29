// Names that are one file in the duplicate search of a folder: hard links
// and a symbolic link with its target are never duplicates of each other.
#include "SameFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ContentVerify.h"
#include "CrcPass.h"
#include "TempTree.h"

namespace {

constexpr time_t kTime = 1000000000;

// a.txt with a hard link b.txt, a symbolic link l.txt to it and a copy
// c.txt; d.txt with a hard link e.txt and no copy.
class SameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.CreateFile("data/a.txt", "same", kTime);
    tree_.CreateFile("data/c.txt", "same", kTime);
    tree_.CreateFile("data/d.txt", "other", kTime);
    ASSERT_EQ(link(tree_.Path("data/a.txt").c_str(), tree_.Path("data/b.txt").c_str()), 0);
    ASSERT_EQ(symlink("a.txt", tree_.Path("data/l.txt").c_str()), 0);
    ASSERT_EQ(link(tree_.Path("data/d.txt").c_str(), tree_.Path("data/e.txt").c_str()), 0);
    ASSERT_EQ(list_.ReadFolder(CodePage::NativePathToInternal(tree_.Path("data/")), "t", NoProgress), Rc::kOk);
  }

  // "mark group" by name.
  std::map<std::string, std::string> Verdicts() const {
    std::map<std::string, std::string> out;
    for (int i = 0; i < list_.NowN; ++i) {
      const FileData& f = *list_.views[View::kAsRead][i];
      out[std::string(f.Name())] = std::to_string(static_cast<int>(f.state)) + " " + std::to_string(f.doubledIndex);
    }
    return out;
  }
  static std::map<std::string, std::vector<std::string>> Names(const DuplicateResult& result) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [member, names] : result.sameFileAs)
      for (const FileData* name : names) out[std::string(member->Name())].push_back(std::string(name->Name()));
    for (auto& [member, names] : out) std::sort(names.begin(), names.end());
    return out;
  }

  TempTree tree_;
  ListFile list_{0};
};

// Which of the hard links a.txt and b.txt stands for their file follows the
// list's order, which follows the folder's: the tests accept either.
std::string Other(const std::string& name) {
  return name == "a" ? "b" : "a";
}

TEST_F(SameFilesTest, TheWindowsSearchKeepsOneNameOfAFile) {
  ASSERT_EQ(list_.CrcPass(NoProgress), Rc::kOk);
  EXPECT_EQ(FindDuplicates(list_, 2, NoProgress), Counted::Of(2));
  auto verdicts = Verdicts();
  const std::string member = verdicts["a"] == "9 1" ? "a" : "b";
  EXPECT_EQ(verdicts,
            (std::map<std::string, std::string>{
                {member, "9 1"}, {Other(member), "1 0"}, {"c", "9 1"}, {"d", "1 0"}, {"e", "1 0"}, {"l", "1 0"}}));
  EXPECT_EQ(list_.CmpSameNum, 2);

  // A list file knows paths only: every name counts, as it always did.
  list_.LFState = Origin::kListFile;
  EXPECT_EQ(FindDuplicates(list_, 2, NoProgress), Counted::Of(6));
}

TEST_F(SameFilesTest, VerifiedSearchCarriesTheOtherNames) {
  DuplicateOptions options;
  DuplicateResult result;
  EXPECT_EQ(FindVerifiedDuplicates(list_, 2, options, NoProgress, result), Counted::Of(2));
  auto verdicts = Verdicts();
  const std::string member = verdicts["a"] == "9 1" ? "a" : "b";
  EXPECT_EQ(verdicts,
            (std::map<std::string, std::string>{
                {member, "9 1"}, {Other(member), "1 0"}, {"c", "9 1"}, {"d", "1 0"}, {"e", "1 0"}, {"l", "1 0"}}));
  EXPECT_EQ(result.files, (std::vector<int32_t>{2}));
  EXPECT_EQ(Names(result), (std::map<std::string, std::vector<std::string>>{{member, {Other(member), "l"}}}));

  // Hard links are members each; a link's target is still never offered
  // for deletion beside the link.
  options.hardLinks = true;
  EXPECT_EQ(FindVerifiedDuplicates(list_, 2, options, NoProgress, result), Counted::Of(5));
  EXPECT_EQ(Verdicts(), (std::map<std::string, std::string>{
                            {"a", "9 1"}, {"b", "9 1"}, {"c", "9 1"}, {"d", "9 2"}, {"e", "9 2"}, {"l", "1 0"}}));
  EXPECT_EQ(result.files, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(Names(result), (std::map<std::string, std::vector<std::string>>{
                               {"a", {"b", "l"}}, {"b", {"a", "l"}}, {"d", {"e"}}, {"e", {"d"}}}));
}

}  // namespace
