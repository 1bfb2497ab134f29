// Making a list from a folder (walk, reuse, CRC pass), as both front ends do
// it.
#include "MakeList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CodePage.h"
#include "TempTree.h"

namespace {

std::string InternalBase(const TempTree& tree) {
  return CodePage::NativePathToInternal(tree.Root() + "/");
}

const FileData* Find(const ListFile& list, const std::string& name) {
  for (int i = 0; i < list.NowN; ++i) {
    if (list.views[View::kAsRead][i]->Name() == name) return list.views[View::kAsRead][i];
  }
  return nullptr;
}

// What the operation asked its caller, in order.
struct CallLog {
  std::vector<std::string> steps;
  int64_t bytesToRead = -1;

  MakeListCalls Calls() {
    MakeListCalls calls;
    calls.walk = [this](const ProgressEvent&) { return Note("walk"), 0; };
    calls.stop = [this] { return Note("stop"), 0; };
    calls.walked = [this] { return Note("walked"), Rc::kOk; };
    calls.crc = [this](int64_t bytes) {
      Note("crc");
      bytesToRead = bytes;
      return Progress([](const ProgressEvent&) { return 0; });
    };
    return calls;
  }
  void Note(const std::string& step) {
    if (steps.empty() || steps.back() != step) steps.push_back(step);
  }
};

TEST(MakeListTest, WalksThenReadsEveryFileWithTheCallsInOrder) {
  TempTree tree;
  tree.CreateFile("a.txt", "12345");
  tree.CreateFile("sub/b.txt", "123");
  ListFile list(0);
  CallLog log;
  MakeListOptions options;
  options.folder = InternalBase(tree);
  options.name = "data";
  const MadeList made = MakeList(list, options, log.Calls());
  EXPECT_EQ(made.result, Rc::kOk);
  EXPECT_EQ(made.reused, -1);
  EXPECT_EQ(log.steps, (std::vector<std::string>{"walk", "walked", "stop", "crc"}));
  EXPECT_EQ(log.bytesToRead, 8);
  EXPECT_EQ(list.LFName, "data");
  EXPECT_EQ(list.CurDir, options.folder);
  EXPECT_EQ(list.validFields, field::kAllData);
  EXPECT_TRUE(list.scanIssues.empty());
}

TEST(MakeListTest, TakesUnchangedCrcsAndReadsOnlyTheRest) {
  TempTree tree;
  tree.CreateFile("kept.txt", "kept", 1000000000);
  tree.CreateFile("grown.txt", "short", 1000000000);
  ListFile old(0);
  MakeListOptions options;
  options.folder = InternalBase(tree);
  ASSERT_EQ(MakeList(old, options).result, Rc::kOk);
  // A CRC the old list got wrong shows that it is taken, not read again.
  const_cast<FileData*>(Find(old, "kept"))->crc = 0xBEEF;
  tree.CreateFile("grown.txt", "longer now", 1000000000);

  ListFile list(1);
  CallLog log;
  options.reuse = [&old] { return &old; };
  const MadeList made = MakeList(list, options, log.Calls());
  EXPECT_EQ(made.result, Rc::kOk);
  EXPECT_EQ(made.reused, 1);
  EXPECT_EQ(log.bytesToRead, 10);  // grown.txt only
  EXPECT_EQ(Find(list, "kept")->crc, 0xBEEF);
  EXPECT_EQ(list.validFields, field::kAllData);
}

// Every way the operation ends before the CRC pass leaves the files unread.
TEST(MakeListTest, EndsBeforeTheCrcPass) {
  struct Case {
    const char* name;
    bool emptyFolder;
    Rc walkedResult;
    int stopAnswer;
    bool reuseFails;
    bool crcPass;
    Rc result;
  };
  const Case cases[] = {
      {"no files", true, Rc::kOk, 0, false, true, Rc::kNoRecords},
      {"walked refuses", false, Rc::kNoData, 0, false, true, Rc::kNoData},
      {"stop after the walk", false, Rc::kOk, 1, false, true, Rc::kStopped},
      {"reused list unreadable", false, Rc::kOk, 0, true, true, Rc::kStopped},
      {"walk only", false, Rc::kOk, 0, false, false, Rc::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    if (!c.emptyFolder) tree.CreateFile("a.txt", "abc");
    ListFile list(0);
    CallLog log;
    MakeListCalls calls = log.Calls();
    calls.walked = [&] { return log.Note("walked"), c.walkedResult; };
    calls.stop = [&] { return log.Note("stop"), c.stopAnswer; };
    MakeListOptions options;
    options.folder = InternalBase(tree);
    options.crcPass = c.crcPass;
    if (c.reuseFails) options.reuse = [] { return static_cast<const ListFile*>(nullptr); };
    EXPECT_EQ(MakeList(list, options, calls).result, c.result);
    EXPECT_EQ(std::count(log.steps.begin(), log.steps.end(), "crc"), 0);
    EXPECT_EQ(std::count(log.steps.begin(), log.steps.end(), "walked"), c.emptyFolder ? 0 : 1);
    EXPECT_FALSE(list.validFields & field::kCrc);
  }
}

TEST(MakeListTest, StopDuringThePassKeepsTheRecords) {
  TempTree tree;
  tree.CreateFile("a.txt", "abc");
  tree.CreateFile("b.txt", "def");
  ListFile list(0);
  MakeListOptions options;
  options.folder = InternalBase(tree);
  MakeListCalls calls;
  calls.crc = [](int64_t) { return Progress([](const ProgressEvent&) { return 1; }); };
  EXPECT_EQ(MakeList(list, options, calls).result, Rc::kStopped);
  EXPECT_EQ(list.NowN, 2);
}

}  // namespace
