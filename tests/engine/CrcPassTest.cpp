// The CRC pass on several threads gives the list, the issues and the
// progress calls of a pass on one thread.
#include "CrcPass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ReadingThreads.h"
#include "TempTree.h"

namespace {

// Several folders of files from empty to a few chunks long; a file removed
// and one rewritten after the scan.
void MakeTree(const TempTree& tree) {
  for (int i = 0; i < 240; ++i) {
    size_t size = static_cast<size_t>(i % 7 == 0 ? i * 1531 : i * 13);
    std::string content(size, static_cast<char>('a' + i % 26));
    if (!content.empty()) content[content.size() / 2] = static_cast<char>(i);
    tree.CreateFile("d" + std::to_string(i % 5) + "/f" + std::to_string(i) + ".bin", content, 1000000000 + i);
  }
}

struct PassResult {
  Rc result = Rc::kOk;
  std::vector<std::string> records;  // path, size, time, CRC or "-"
  std::vector<std::string> issues;
  std::vector<int64_t> done;  // the bytes each progress call reports
};

PassResult RunPass(int threads, int stopAfterCalls = -1) {
  TempTree tree;
  MakeTree(tree);
  ListFile list(0);
  EXPECT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "t", NoProgress), Rc::kOk);
  unlink(tree.Path("d3/f33.bin").c_str());
  tree.CreateFile("d1/f106.bin", std::string(70000, 'z'), 1500000000);
  SetReadingThreads(threads);
  PassResult out;
  out.result = CrcPassWhere(
      list, [](const FileData& f) { return f.Name() != "f7"; },
      [&](const ProgressEvent& e) {
        EXPECT_EQ(e.total, list.crcEngine.passTotal);
        out.done.push_back(e.done);
        return stopAfterCalls >= 0 && static_cast<int>(out.done.size()) >= stopAfterCalls ? 1 : 0;
      });
  SetReadingThreads(0);
  for (int i = 0; i < list.NowN; ++i) {
    const FileData& f = *list.views[View::kAsRead][i];
    out.records.push_back(std::string(f.Folder()) + std::string(f.Name()) + " " + std::to_string(f.size) + " " +
                          std::to_string(f.mtime) + " " +
                          ((f.validFields & field::kCrc) ? std::to_string(f.crc) : std::string("-")));
  }
  for (const ScanIssue& issue : list.scanIssues)
    out.issues.push_back(issue.path + " " + std::to_string(static_cast<int>(issue.kind)) + " " +
                         std::to_string(issue.error));
  return out;
}

TEST(CrcPassTest, ThreadsGiveTheListIssuesAndProgressOfOneThread) {
  PassResult one = RunPass(1);
  EXPECT_EQ(one.result, Rc::kCrcUnreadable);
  EXPECT_TRUE(std::is_sorted(one.done.begin(), one.done.end()));
  ASSERT_EQ(one.issues.size(), 1u);
  EXPECT_EQ(one.issues[0], "d3\\f33.bin " + std::to_string(static_cast<int>(ScanIssueKind::kFileUnreadable)) + " " +
                               std::to_string(ENOENT));
  for (int threads : {2, 4}) {
    SCOPED_TRACE(threads);
    PassResult many = RunPass(threads);
    EXPECT_EQ(many.result, one.result);
    EXPECT_EQ(many.records, one.records);
    EXPECT_EQ(many.issues, one.issues);
    EXPECT_EQ(many.done, one.done);
  }
}

TEST(CrcPassTest, StopLeavesCrcsOnlyOnRecordsBeforeIt) {
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    PassResult stopped = RunPass(threads, 40);
    EXPECT_EQ(stopped.result, Rc::kStopped);
    EXPECT_EQ(stopped.done.size(), 40u);
    // The records with a CRC come first in the list's order (f7 is never read).
    bool gap = false;
    int withCrc = 0;
    for (const std::string& r : stopped.records) {
      if (r.find("f7 ") != std::string::npos) continue;
      bool has = r.back() != '-';
      EXPECT_FALSE(has && gap) << r;
      gap = gap || !has;
      withCrc += has;
    }
    EXPECT_GT(withCrc, 0);
    EXPECT_TRUE(gap);
  }
}

// After the walk, a folder swapped for a link to an outside folder holding
// a file of the same name, size and time, and a file replaced by another
// one: neither is read, each is a file changed during the scan. A link to
// a file and a file rewritten in place are read as before.
TEST(CrcPassTest, ReadsOnlyTheFilesTheWalkSaw) {
  TempTree tree;
  tree.CreateFile("base/sub/f.txt", "inside", 1000000000);
  tree.CreateFile("base/g.txt", "ggg", 1000000000);
  tree.CreateFile("base/h.txt", "hhh", 1000000000);
  tree.CreateFile("outside/sub/f.txt", "OUTSID", 1000000000);
  tree.CreateFile("outside/t.txt", "target");
  ASSERT_EQ(symlink("../outside/t.txt", tree.Path("base/link.txt").c_str()), 0);
  for (int threads : {1, 2}) {
    SCOPED_TRACE(threads);
    ListFile list(0);
    ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/base/"), "t", NoProgress), Rc::kOk);
    ASSERT_EQ(rename(tree.Path("base/sub").c_str(), tree.Path("moved").c_str()), 0);
    ASSERT_EQ(symlink("../outside/sub", tree.Path("base/sub").c_str()), 0);
    tree.CreateFile("base/new.txt", "GGG", 1000000000);
    ASSERT_EQ(rename(tree.Path("base/new.txt").c_str(), tree.Path("base/g.txt").c_str()), 0);
    tree.CreateFile("base/h.txt", "HHH", 1000000000);
    SetReadingThreads(threads);
    EXPECT_EQ(list.CrcPass(NoProgress), Rc::kCrcUnreadable);
    SetReadingThreads(0);

    std::vector<std::string> crcs, issues;
    for (int i = 0; i < list.NowN; ++i) {
      const FileData& f = *list.views[View::kAsRead][i];
      crcs.push_back(std::string(f.Folder()) + std::string(f.Name()) +
                     ((f.validFields & field::kCrc) ? " crc" : " none"));
    }
    for (const ScanIssue& issue : list.scanIssues)
      issues.push_back(issue.path + " " + std::to_string(static_cast<int>(issue.kind)) + " " +
                       std::to_string(issue.error));
    std::sort(crcs.begin(), crcs.end());
    std::sort(issues.begin(), issues.end());
    const std::string changed = " " + std::to_string(static_cast<int>(ScanIssueKind::kFileChanged)) + " 0";
    EXPECT_EQ(crcs, (std::vector<std::string>{"g none", "h crc", "link crc", "sub\\f none"}));
    EXPECT_EQ(issues, (std::vector<std::string>{"g.txt" + changed, "sub\\f.txt" + changed}));

    ASSERT_EQ(unlink(tree.Path("base/sub").c_str()), 0);
    ASSERT_EQ(rename(tree.Path("moved").c_str(), tree.Path("base/sub").c_str()), 0);
  }
}

}  // namespace
