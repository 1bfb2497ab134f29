// Making a list from a folder (walk, reuse, CRC pass), as both front ends do
// it.
#include "MakeList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CodePage.h"
#include "TempTree.h"

namespace {

// Turns the temporary tree's native root, with a trailing slash, into the internal path form that
// every test here gives as options.folder; WalksThenReads checks list.CurDir against the same
// string.
std::string InternalBase(const TempTree& tree) {
  return CodePage::NativePathToInternal(tree.Root() + "/");
}

// Searches the as-read view in order and returns the first record whose Name() equals the
// argument, or nullptr. Name() holds neither folder nor extension, so callers pass "kept" for
// kept.txt, and a name found in two folders gives only the first record.
const FileData* Find(const ListFile& list, const std::string& name) {
  for (int i = 0; i < list.NowN; ++i) {
    if (list.views[View::kAsRead][i]->Name() == name) return list.views[View::kAsRead][i];
  }
  return nullptr;
}

// What the operation asked its caller, in order.
struct CallLog {
  // Note drops a step equal to the one before it, so many walk progress events leave one "walk"
  // entry.
  std::vector<std::string> steps;
  // Stays -1 until the crc call is made, so -1 after MakeList means the CRC pass was never
  // started.
  int64_t bytesToRead = -1;

  // Every callback captures this, so the CallLog must outlive the MakeList call that uses them.
  // Each callback logs its step and gives a neutral answer. The progress callback that crc returns
  // always answers 0, while StopDuringThePass answers 1 and gets Rc::kStopped.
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
  // For example, the calls walk, walk, walked, walk give {"walk", "walked", "walk"}.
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
  // No reuse option was set, so no record count is reported.
  EXPECT_EQ(made.reused, -1);
  // The stop call comes after walked and before crc, which lets
  // StatusTakenInTheReadStillTellsReplacedFiles change files between the walk and the CRC pass.
  EXPECT_EQ(log.steps, (std::vector<std::string>{"walk", "walked", "stop", "crc"}));
  // 5 bytes of a.txt plus 3 of sub/b.txt.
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
  // Same mtime as before but 10 bytes instead of 5, so only the size tells this file apart from
  // the old record.
  tree.CreateFile("grown.txt", "longer now", 1000000000);

  ListFile list(1);
  CallLog log;
  // The lambda captures old by reference, so old must stay alive through the MakeList call below.
  options.reuse = [&old] { return &old; };
  const MadeList made = MakeList(list, options, log.Calls());
  EXPECT_EQ(made.result, Rc::kOk);
  // One record, kept.txt, had its CRC taken from the old list.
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
  // Five ways to end early. An empty folder ends with kNoRecords before walked is ever called. A
  // walked refusal returns its own Rc. A stop answer of 1 ends with kStopped. A reuse call
  // returning nullptr also ends with kStopped. Setting crcPass to false ends with kOk without
  // calling crc.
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
    // Only walked and stop are replaced; walk and crc keep logging through the Calls() set.
    calls.walked = [&] { return log.Note("walked"), c.walkedResult; };
    calls.stop = [&] { return log.Note("stop"), c.stopAnswer; };
    MakeListOptions options;
    options.folder = InternalBase(tree);
    options.crcPass = c.crcPass;
    if (c.reuseFails) options.reuse = [] { return static_cast<const ListFile*>(nullptr); };
    EXPECT_EQ(MakeList(list, options, calls).result, c.result);
    EXPECT_EQ(std::count(log.steps.begin(), log.steps.end(), "crc"), 0);
    // walked is called only when the walk found a file, so an empty folder never reaches it.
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
  // Only crc is set here. Its progress answers 1, so the pass stops while the records already
  // walked stay in the list.
  calls.crc = [](int64_t) { return Progress([](const ProgressEvent&) { return 1; }); };
  EXPECT_EQ(MakeList(list, options, calls).result, Rc::kStopped);
  EXPECT_EQ(list.NowN, 2);
}

// Each record, with the walk's view of its file, as text.
std::vector<std::string> Describe(const ListFile& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData& f = *list.views[View::kAsRead][i];
    const FileIdentity* id = list.IdentityOf(f);
    out.push_back(std::string(f.Folder()) + std::string(f.Name()) + std::string(f.Ext()) + " size " +
                  std::to_string(f.size) + " time " + std::to_string(f.mtime) + " crc " + std::to_string(f.crc) +
                  " fields " + std::to_string(f.validFields) + " file " + (id ? std::to_string(id->inode) : "-") +
                  (list.IsLink(f) ? " link" : ""));
  }
  for (const ScanIssue& issue : list.scanIssues)
    out.push_back("issue " + std::to_string(static_cast<int>(issue.kind)) + " " + issue.path + " " +
                  std::to_string(issue.error));
  out.push_back("list fields " + std::to_string(list.validFields));
  return out;
}

// With the status of files taken as they are read (one status call a file),
// the list is the one of a walk that takes it: records, identities, links
// and issues.
TEST(MakeListTest, StatusTakenInTheReadGivesTheSameList) {
  TempTree tree;
  tree.CreateFile("a.txt", "12345", 1600000000);
  tree.CreateFile("empty.dat", "", 1500000000);
  tree.CreateFile("sub/big.bin", std::string(300000, 'x'), 1700000000);  // read in more than one block
  tree.CreateFile("sub/deeper/c.txt", "c");
  // A link to a regular file, a dangling link and a FIFO cover the cases where a walk and a
  // read-time status call could disagree.
  ASSERT_EQ(symlink("a.txt", tree.Path("link.txt").c_str()), 0);
  ASSERT_EQ(symlink("gone", tree.Path("broken").c_str()), 0);
  ASSERT_EQ(mkfifo(tree.Path("sub/fifo").c_str(), 0600), 0);
  // Uses XXH128 digests and appends bytes 0 and 15 of each record's digest, or "no digest". This
  // makes the two lists' digests part of the comparison.
  auto make = [&](bool statusFromRead, CallLog& log) {
    ListFile list(0);
    MakeListOptions options;
    options.folder = InternalBase(tree);
    options.digest = DigestKind::kXxh128;
    options.scan.statusFromRead = statusFromRead;
    EXPECT_EQ(MakeList(list, options, log.Calls()).result, Rc::kOk);
    std::vector<std::string> described = Describe(list);
    for (int i = 0; i < list.NowN; ++i) {
      const uint8_t* digest = list.digests.Of(*list.views[View::kAsRead][i]);
      described.push_back(digest ? std::to_string(digest[0]) + "." + std::to_string(digest[15]) : "no digest");
    }
    return described;
  };
  CallLog walked, unstated;
  // Each make call builds its own list and CallLog, so the two runs share only the tree.
  EXPECT_EQ(make(true, unstated), make(false, walked));
  // 5 (a.txt) + 0 (empty.dat) + 300000 (big.bin) + 1 (c.txt) + 5 (link.txt, sized as its target
  // a.txt) = 300011.
  EXPECT_EQ(walked.bytesToRead, 300011);
  EXPECT_EQ(unstated.bytesToRead, 5);  // the link's: no file's size is known before it is read
}

// A file replaced after the walk is still told apart from the file the walk
// listed, and a file gone is unreadable; their records keep a size and time
// as they stand.
TEST(MakeListTest, StatusTakenInTheReadStillTellsReplacedFiles) {
  for (bool statusFromRead : {false, true}) {
    SCOPED_TRACE(statusFromRead);
    TempTree tree, elsewhere;
    tree.CreateFile("a.txt", "old", 1600000000);
    tree.CreateFile("b.txt", "bbb");
    tree.CreateFile("c.txt", "ccc");
    elsewhere.CreateFile("new.txt", "replacement", 1700000000);
    ListFile list(0);
    MakeListOptions options;
    options.folder = InternalBase(tree);
    options.scan.statusFromRead = statusFromRead;
    MakeListCalls calls;
    // Runs once between the walk and the CRC pass. It puts an 11-byte file with a later mtime in
    // place of a.txt and deletes b.txt.
    calls.stop = [&] {
      std::rename(elsewhere.Path("new.txt").c_str(), tree.Path("a.txt").c_str());
      std::remove(tree.Path("b.txt").c_str());
      return 0;
    };
    // The run still completes; the changed and missing files show up as issues and as records
    // without kCrc.
    EXPECT_EQ(MakeList(list, options, calls).result, Rc::kCrcUnreadable);
    std::map<std::string, std::pair<ScanIssueKind, int>> issues;  // the walk's order is the folder's
    for (const ScanIssue& issue : list.scanIssues) issues[issue.path] = {issue.kind, issue.error};
    EXPECT_EQ(issues,
              (std::map<std::string, std::pair<ScanIssueKind, int>>{
                  {"a.txt", {ScanIssueKind::kFileChanged, 0}}, {"b.txt", {ScanIssueKind::kFileUnreadable, ENOENT}}}));
    for (const char* name : {"a", "b"}) EXPECT_FALSE(Find(list, name)->validFields & field::kCrc) << name;
    EXPECT_TRUE(Find(list, "c")->validFields & field::kCrc);
    // The untouched file keeps its walked size and gains a CRC.
    EXPECT_EQ(Find(list, "c")->size, 3);
  }
}

}  // namespace
