// Folder scans of real trees in temporary folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CodePage.h"
#include "CrcEngine.h"
#include "ListFile.h"
#include "ReadingThreads.h"
#include "TempTree.h"

namespace {

// The internal base folder of a tree, as the caller of ReadFolder passes it.
std::string InternalBase(const TempTree& tree) {
  // Appending "/" before conversion makes the base end in the internal separator, as ReadFolder's
  // callers pass it.
  return CodePage::NativePathToInternal(tree.Root() + "/");
}

// Records of View::kAsRead by their internal relative path.
std::map<std::string, const FileData*> ByPath(const ListFile& list) {
  // Keys are internal relative paths with backslashes. Because std::map sorts them, later loops
  // over it run in byte order, not scan order.
  std::map<std::string, const FileData*> out;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.views[View::kAsRead][i];
    out[std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext())] = f;
  }
  return out;
}

uint16_t CrcOf(const std::string& data) {
  // Starts from 0xFFFF over the whole string, which the tests expect to equal the crc a CRC pass
  // stores for a file with this content.
  return CrcEngine::UpdateBytewise(0xFFFF, reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

TEST(FolderScanTest, RecordsEveryFileWithFolderNameAndExtension) {
  TempTree tree;
  const int64_t after2038 = 4102444800LL;  // 2100-01-01
  // The mtime given here must come back unchanged in the record.
  tree.CreateFile("top.txt", "12345", 1000000000);
  tree.CreateFile("sub/deep/c.dat", "x", after2038);
  tree.CreateFile(".hidden", "h");
  tree.CreateFile("name.", "n");
  tree.CreateFile("two.dots.txt", "t");
  tree.CreateFile("noext", "");
  tree.CreateFile(".config/settings.ini", "s");
  tree.CreateFile("日本語/データ.txt", "j");
  tree.CreateFile("表/ポ|x.txt", "p");  // second bytes 0x5C and 0x7C, a real '|'
  // Backslash, colon and control bytes in a native name cannot stand as they are in the internal
  // form. The record must hold the NativeToInternal escape of the name.
  tree.CreateFile("a\\b:c¥〜é\x01.bin", "e");
  // These bytes are not valid UTF-8, and the record must still keep them, escaped.
  tree.CreateFile("raw\xff\xfe.bin", "r");

  ListFile list(3);
  const std::string base = InternalBase(tree);
  ASSERT_EQ(list.ReadFolder(base, "テスト", NoProgress), Rc::kOk);
  EXPECT_EQ(list.LFState, Origin::kFolder);
  EXPECT_EQ(list.CurDir, base);
  EXPECT_EQ(list.LFName, "テスト");
  EXPECT_EQ(list.validFields, 647u);
  // One record for each of the 11 files created, and none for the folders.
  ASSERT_EQ(list.NowN, 11);
  // After the scan, kDuplicates holds the same pointers as kAsRead, in the same order.
  ASSERT_TRUE(list.views[View::kDuplicates]);
  for (int i = 0; i < list.NowN; ++i) {
    EXPECT_EQ(list.views[View::kDuplicates][i], list.views[View::kAsRead][i]);
    EXPECT_EQ(list.views[View::kAsRead][i]->serial, i + 1);
    EXPECT_EQ(list.views[View::kAsRead][i]->validFields, 0x280u);
    EXPECT_EQ(list.views[View::kAsRead][i]->ownedStrings, 7u);
  }

  auto esc = [](const char* utf8) { return CodePage::NativeToInternal(utf8); };
  // The extension starts at the last dot. So ".hidden" has an empty name, "name." has the
  // extension ".", and "two.dots.txt" keeps "two.dots" as its name.
  struct Expected {
    std::string folder, name, ext;
  } expected[] = {
      {"", "top", ".txt"},
      {"sub\\deep\\", "c", ".dat"},
      {"", "", ".hidden"},
      {"", "name", "."},
      {"", "two.dots", ".txt"},
      {"", "noext", ""},
      {".config\\", "settings", ".ini"},
      {"\x93\xFA\x96\x7B\x8C\xEA\\", "\x83\x66\x81\x5B\x83\x5E", ".txt"},
      {"\x95\x5C\\", "\x83\x7C" + esc("|") + "x", ".txt"},
      {"", esc("a\\b:c¥〜é\x01"), ".bin"},
      {"", esc("raw\xff\xfe"), ".bin"},
  };
  auto records = ByPath(list);
  for (const Expected& e : expected) {
    // The trace is shown as UTF-8, so a failure names the file in readable form.
    SCOPED_TRACE(CodePage::InternalToUtf8(e.folder + e.name + e.ext));
    auto it = records.find(e.folder + e.name + e.ext);
    ASSERT_NE(it, records.end());
    EXPECT_EQ(it->second->Folder(), e.folder);
    EXPECT_EQ(it->second->Name(), e.name);
    EXPECT_EQ(it->second->Ext(), e.ext);
  }
  EXPECT_EQ(records["top.txt"]->size, 5);
  EXPECT_EQ(records["top.txt"]->mtime, 1000000000);
  // A time past 2038 must survive the scan without being cut to 32 bits.
  EXPECT_EQ(records["sub\\deep\\c.dat"]->mtime, after2038);

  // Every escaped name leads back to its file: the CRC pass reads them all.
  EXPECT_EQ(list.CrcPass(NoProgress), Rc::kOk);
  EXPECT_EQ(list.validFields, 4743u);
  // The CRC pass opens each file through its escaped name, so a correct CRC here shows that the
  // escape maps back to the native file.
  EXPECT_EQ(records[esc("a\\b:c¥〜é\x01") + ".bin"]->crc, CrcOf("e"));
  EXPECT_EQ(records["top.txt"]->crc, CrcOf("12345"));
}

TEST(FolderScanTest, SubFoldersAreWalkedWhereTheirEntryIsMet) {
  TempTree tree;
  for (const char* f : {"a1", "a2", "A/b1", "A/b2", "A/B/c1", "A/B/c2", "A/C/d1", "z1", "Z/e1", "Z/e2"})
    tree.CreateFile(f, f);
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  // Ten files, and no records for the folders A, A/B, A/C or Z.
  ASSERT_EQ(list.NowN, 10);
  // Each folder's whole content, sub-folders included, is one run of View::kAsRead.
  for (const std::string folder : {"A\\", "A\\B\\", "A\\C\\", "Z\\"}) {
    SCOPED_TRACE(folder);
    int first = -1, last = -1, count = 0;
    for (int i = 0; i < list.NowN; ++i) {
      // The prefix test takes records in this folder or any folder below it.
      if (list.views[View::kAsRead][i]->Folder().substr(0, folder.size()) != folder) continue;
      if (first < 0) first = i;
      last = i;
      ++count;
    }
    // The matching records form one unbroken run only when the span from first to last equals
    // their count. For example, "A\" must have its 5 files in 5 consecutive places.
    EXPECT_EQ(last - first + 1, count);
  }
}

TEST(FolderScanTest, BaseFolderWithoutBackslashGetsOne) {
  TempTree tree;
  tree.CreateFile("sub/a.txt");
  std::string base = InternalBase(tree);
  // Removes the backslash that InternalBase added, so ReadFolder must add it back itself.
  base.pop_back();
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(base, "x", NoProgress), Rc::kOk);
  EXPECT_EQ(list.CurDir, base + "\\");
  EXPECT_EQ(list.views[View::kAsRead][0]->Folder(), "sub\\");
}

TEST(FolderScanTest, ProgressRunsForEveryEntryWithTheCurrentCount) {
  TempTree tree;
  tree.CreateFile("f1");
  tree.CreateFile("f2");
  tree.CreateFile("sub/g1");
  ListFile list(0);
  std::vector<int64_t> seen;
  std::vector<std::string> folders;
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x",
                            [&](const ProgressEvent& e) {
                              EXPECT_EQ(e.phase, ProgressPhase::kScan);
                              // Each call sees the number of records added so far.
                              EXPECT_EQ(e.done, list.NowN);
                              seen.push_back(e.done);
                              folders.emplace_back(e.path);
                              return 0;
                            }),
            Rc::kOk);
  // ".", "..", f1, f2, sub in the base folder; ".", "..", g1 in sub.
  EXPECT_EQ(seen.size(), 8u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(list.NowN, 3);
  // Each entry names the folder being read, relative to the base.
  EXPECT_EQ(std::count(folders.begin(), folders.end(), ""), 5);
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "sub/"), 3);
}

TEST(FolderScanTest, StopLeavesTheListUnfilled) {
  TempTree tree;
  for (int i = 0; i < 10; ++i) tree.CreateFile("f" + std::to_string(i));
  // Stopping at the first call and at a later call must both leave the list unfilled.
  for (int stopAt : {1, 6}) {
    SCOPED_TRACE(stopAt);
    ListFile list(0);
    int calls = 0;
    // Any nonzero return from the progress call stops the scan, and no call follows the one that
    // stopped it.
    EXPECT_EQ(list.ReadFolder(InternalBase(tree), "x", [&](const ProgressEvent&) { return ++calls == stopAt ? 1 : 0; }),
              Rc::kStopped);
    EXPECT_EQ(calls, stopAt);
    // The list stays unfilled even if some records were appended before the stop: CurDir is empty,
    // the origin is none and no kDuplicates view exists.
    EXPECT_EQ(list.CurDir, "");
    EXPECT_EQ(list.LFState, Origin::kNone);
    EXPECT_FALSE(list.views[View::kDuplicates]);
    EXPECT_LE(list.NowN, stopAt - 1);  // the first call comes before any record
  }
}

TEST(FolderScanTest, NoFileBelowTheFolderGivesNoRecords) {
  TempTree tree;
  tree.CreateDir("empty1/empty2");
  tree.CreateDir("empty3");
  ListFile list(0);
  const std::string base = InternalBase(tree);
  // Unlike a stop, an empty result still marks the list as read from this folder and keeps CurDir.
  EXPECT_EQ(list.ReadFolder(base, "x", NoProgress), Rc::kNoRecords);
  EXPECT_EQ(list.NowN, 0);
  EXPECT_EQ(list.LFState, Origin::kFolder);
  EXPECT_EQ(list.CurDir, base);

  // A folder that does not exist also gives kNoRecords, not an error of its own.
  ListFile missing(1);
  EXPECT_EQ(missing.ReadFolder(base + "missing\\", "x", NoProgress), Rc::kNoRecords);
}

TEST(FolderScanTest, GrowsViewZeroOnceFor5001Files) {
  TempTree tree;
  for (int i = 0; i < 5001; ++i) {
    std::string path = tree.Path("f" + std::to_string(i));
    // Empty files are made with open directly, which is quicker than writing each one through the
    // tree helper.
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  EXPECT_EQ(list.NowN, 5001);
  // After 5001 records, the capacity of view zero is expected to stand at 10000.
  EXPECT_EQ(list.MaxN, 10000);
}

// Folders listed ahead by helper threads give the list, issues and progress
// calls of a walk alone, in the folders' order.
TEST(FolderScanTest, WalkWithHelpersGivesTheSameListAndIssues) {
  TempTree tree;
  // 150 files sit directly in "wide" and 40 subfolders hold 20 files each, giving 950 records. The
  // broken link, the folder link and the fifo below add 3 issues.
  for (int i = 0; i < 150; ++i)
    tree.CreateFile("wide/f" + std::to_string(i) + ".txt", std::to_string(i), 1000000000 + i);
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 20; ++j)
      tree.CreateFile("wide/sub" + std::to_string(i) + "/x" + std::to_string(j) + ".bin", "x");
  ASSERT_EQ(symlink("missing", tree.Path("wide/sub3/broken").c_str()), 0);
  ASSERT_EQ(symlink("..", tree.Path("wide/sub5/up").c_str()), 0);
  ASSERT_EQ(mkfifo(tree.Path("wide/sub7/fifo").c_str(), 0600), 0);
  // Each walk sets the helper count and then resets it to 0, so later tests read as before. The
  // output lists records, then issues, then the number of progress calls.
  auto walk = [&](int threads) {
    SetReadingThreads(threads);
    ListFile list(0);
    int calls = 0;
    EXPECT_EQ(list.ReadFolder(InternalBase(tree), "x", [&](const ProgressEvent&) { return ++calls, 0; }), Rc::kOk);
    SetReadingThreads(0);
    std::vector<std::string> out;
    for (int i = 0; i < list.NowN; ++i) {
      const FileData* f = list.views[View::kAsRead][i];
      out.push_back(std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext()) + " " +
                    std::to_string(f->size) + " " + std::to_string(f->mtime));
    }
    for (const ScanIssue& issue : list.scanIssues)
      out.push_back(issue.path + " " + std::to_string(static_cast<int>(issue.kind)));
    out.push_back(std::to_string(calls));
    return out;
  };
  std::vector<std::string> one = walk(1);
  // That is 950 record lines, 3 issue lines and the line holding the call count.
  EXPECT_EQ(one.size(), 150u + 800u + 3u + 1u);
  // The walks are repeated because helper threads finish in a different order on each run, and the
  // result must not depend on that order.
  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(walk(2), one);
    EXPECT_EQ(walk(4), one);
  }
}

TEST(FolderScanTest, LinksAndSpecialFiles) {
  TempTree tree;
  tree.CreateFile("real/target.txt", "target content", 1234567890);
  tree.CreateFile("keep.txt", "k");
  // A link to a file is recorded under the link's own name.
  ASSERT_EQ(symlink("real/target.txt", tree.Path("link.txt").c_str()), 0);
  // A link to a folder is not walked but is reported as kFolderLink with error 0.
  ASSERT_EQ(symlink("real", tree.Path("dirlink").c_str()), 0);
  ASSERT_EQ(symlink("..", tree.Path("real/up").c_str()), 0);  // would loop if walked
  // Resolving a link to itself fails with ELOOP, and a link to a missing target fails with ENOENT.
  // Both are reported as kBrokenLink with that errno.
  ASSERT_EQ(symlink("self", tree.Path("self").c_str()), 0);   // loops on itself
  ASSERT_EQ(symlink("missing", tree.Path("broken").c_str()), 0);
  ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0644), 0);

  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  auto records = ByPath(list);
  std::vector<std::string> paths;
  for (const auto& [path, record] : records) paths.push_back(path);
  // Only regular files and the file link become records. The order is the map's sorted order.
  EXPECT_EQ(paths, (std::vector<std::string>{"keep.txt", "link.txt", "real\\target.txt"}));
  // The link stands for the file it points to.
  EXPECT_EQ(records["link.txt"]->size, 14);
  EXPECT_EQ(records["link.txt"]->mtime, 1234567890);
  EXPECT_EQ(list.CrcPass(NoProgress), Rc::kOk);
  EXPECT_EQ(records["link.txt"]->crc, CrcOf("target content"));

  // Everything left out is told, with its reason.
  std::map<std::string, std::pair<ScanIssueKind, int>> issues;
  for (const ScanIssue& issue : list.scanIssues) issues[issue.path] = {issue.kind, issue.error};
  std::map<std::string, std::pair<ScanIssueKind, int>> expected = {
      {"dirlink", {ScanIssueKind::kFolderLink, 0}},  {"real\\up", {ScanIssueKind::kFolderLink, 0}},
      {"self", {ScanIssueKind::kBrokenLink, ELOOP}}, {"broken", {ScanIssueKind::kBrokenLink, ENOENT}},
      {"fifo", {ScanIssueKind::kSpecialFile, 0}},
  };
  EXPECT_EQ(issues, expected);
  // Comparing sizes as well ensures that no duplicate path was hidden by the map.
  EXPECT_EQ(list.scanIssues.size(), expected.size());

  // A new scan starts with no issue of the last one.
  unlink(tree.Path("fifo").c_str());
  unlink(tree.Path("broken").c_str());
  unlink(tree.Path("self").c_str());
  unlink(tree.Path("dirlink").c_str());
  unlink(tree.Path("real/up").c_str());
  // The stale issue must be gone after the scan. Since every issue source was removed, an empty
  // vector also shows that no new issue was added.
  ListFile again(0);
  again.scanIssues.push_back(ScanIssue{ScanIssueKind::kSpecialFile, "stale", 0});
  ASSERT_EQ(again.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  EXPECT_TRUE(again.scanIssues.empty());
}

TEST(FolderScanTest, ExcludedEntriesAreLeftOutWithoutIssues) {
  TempTree tree;
  tree.CreateFile("keep.txt", "k");
  tree.CreateFile("drop.tmp", "d");
  tree.CreateFile("sub/deep.tmp", "d");
  tree.CreateFile("sub/keep.c", "k");
  tree.CreateFile("node_modules/x.js", "x");
  tree.CreateFile("sub/node_modules/y.js", "y");
  tree.CreateFile("only/top/z.txt", "z");
  tree.CreateFile("sub/only/top/w.txt", "w");
  ScanOptions options;
  // No '/': the name at any depth; a leading '/': from the top only.
  options.excludes = {"*.tmp", "node_modules", "/only/top"};
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", options, NoProgress), Rc::kOk);
  std::vector<std::string> paths;
  for (const auto& [path, record] : ByPath(list)) paths.push_back(path);
  // Five entries are left out: the two .tmp files, both node_modules folders with their files, and
  // only/top at the top. "/only/top" does not reach sub/only/top.
  EXPECT_EQ(paths, (std::vector<std::string>{"keep.txt", "sub\\keep.c", "sub\\only\\top\\w.txt"}));
  // Excluded entries are not counted as issues.
  EXPECT_TRUE(list.scanIssues.empty());

  // Without options nothing is left out.
  ListFile all(0);
  // An empty ScanOptions excludes nothing, so all 8 files are read.
  ASSERT_EQ(all.ReadFolder(InternalBase(tree), "x", ScanOptions{}, NoProgress), Rc::kOk);
  EXPECT_EQ(all.NowN, 8);
}

// Runs body with permissions that folder and file modes can stop: as root,
// in a child process that has become "nobody". Returns body's result, or
// -1 when the child could not run it.
int WithoutPrivileges(const TempTree& tree, const std::function<int()>& body) {
  // A process that is not root is already bound by the modes, so the body runs in place.
  if (geteuid() != 0) return body();
  // The unprivileged child must be able to enter the tree root to reach the entries under test.
  chmod(tree.Root().c_str(), 0755);
  pid_t child = fork();
  if (child == 0) {
    // The group is dropped before the user, because after setuid the process could no longer
    // change its group. 255 marks a failed drop.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
    // _exit ends the child without running the parent's atexit handlers or flushing its copied
    // stdio buffers.
    _exit(body());
  }
  int status = 0;
  // Returns -1 when the fork or the wait fails, or when the child did not exit normally.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  // Only the low 8 bits of the body's result reach the parent, and 255 is kept for a failed drop.
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST(FolderScanTest, UnlistableFolderCountsAsEmptyAndUnreadableFileLosesItsCrc) {
  TempTree tree;
  tree.CreateFile("open/a.txt", "a");
  tree.CreateFile("locked/b.txt", "b");
  tree.CreateFile("secret.txt", "s");
  // Mode 0 on the folder stops it being listed, and mode 0 on the file stops it being read, while
  // its name still shows in the open parent.
  chmod(tree.Path("locked").c_str(), 0);
  chmod(tree.Path("secret.txt").c_str(), 0);
  // Each failed expectation sets one bit of the result, so that a child
  // process can report it through its exit status.
  int failures = WithoutPrivileges(tree, [&] {
    ListFile list(0);
    int bits = 0;
    // An unlistable folder does not fail the scan, and its file b.txt gets no record.
    if (list.ReadFolder(InternalBase(tree), "x", NoProgress) != Rc::kOk) bits |= 1;
    auto records = ByPath(list);
    if (list.NowN != 2 || !records.count("open\\a.txt") || !records.count("secret.txt")) bits |= 2;
    // The unreadable file makes the pass return kCrcUnreadable and leaves the list's field mask at
    // its value after the scan.
    if (list.CrcPass(NoProgress) != Rc::kCrcUnreadable || list.validFields != 647u) bits |= 4;
    if (records.count("secret.txt") && (records["secret.txt"]->validFields & field::kCrc)) bits |= 8;
    if (records.count("open\\a.txt") && !(records["open\\a.txt"]->validFields & field::kCrc)) bits |= 16;
    // The folder and the file are named with the system's reason.
    const std::vector<ScanIssue>& issues = list.scanIssues;
    // Returns early so that the checks below never index past the end of the vector.
    if (issues.size() != 2) return bits | 32;
    // The folder issue, found during the scan, comes before the file issue, found during the CRC
    // pass.
    if (issues[0].kind != ScanIssueKind::kFolderUnlistable || issues[0].path != "locked\\" || issues[0].error != EACCES)
      bits |= 64;
    if (issues[1].kind != ScanIssueKind::kFileUnreadable || issues[1].path != "secret.txt" || issues[1].error != EACCES)
      bits |= 128;
    return bits;
  });
  // 0 means every check passed. -1 would mean the child could not run the checks.
  EXPECT_EQ(failures, 0);
}

TEST(FolderScanTest, SizesBeyond32Bits) {
  TempTree tree;
  std::string path = tree.CreateFile("sparse.img");
  // 5 << 30 is 5368709120 bytes, which is past 32 bits. A sparse file uses no disk space for it.
  ASSERT_EQ(truncate(path.c_str(), 5LL << 30), 0);  // sparse: no disk space used
  tree.CreateFile("small", "abc");
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  EXPECT_EQ(ByPath(list)["sparse.img"]->size, 5LL << 30);
  // 5368709120 + 3 from "small": the total must also be kept in 64 bits.
  EXPECT_EQ(list.TotalSize(), (5LL << 30) + 3);
}

TEST(FolderScanTest, TooLongNamesGiveNameTooLong) {
  TempTree tree;
  // 200 + 1 bytes of folder and 60 of name: 261 in all.
  tree.CreateFile(std::string(200, 'd') + "/" + std::string(60, 'n'));
  ListFile list(0);
  EXPECT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kNameTooLong);
  // A refused scan leaves the list unfilled, as a stop does.
  EXPECT_EQ(list.CurDir, "");
  EXPECT_EQ(list.LFState, Origin::kNone);
  // The file is named relative to the base folder, as a record would hold it.
  EXPECT_EQ(list.overlongPath, std::string(200, 'd') + "\\" + std::string(60, 'n'));

  TempTree fits;
  // This path is 200 + 1 + 55 + 4 = 260 bytes and is accepted, one byte under the refused 261.
  fits.CreateFile(std::string(200, 'd') + "/" + std::string(55, 'n') + ".txt");
  ListFile ok(0);
  EXPECT_EQ(ok.ReadFolder(InternalBase(fits), "x", NoProgress), Rc::kOk);

  // A base folder longer than a list can hold is refused, never cut.
  ListFile deep(0);
  // A base of 302 bytes fails at once, before anything is read.
  EXPECT_EQ(deep.ReadFolder("\\" + std::string(300, 'x') + "\\", "x", NoProgress), Rc::kNameTooLong);
  EXPECT_EQ(deep.CurDir, "");
}

TEST(FolderScanTest, CrcPassSurvivesADeletedFile) {
  TempTree tree;
  tree.CreateFile("a.txt", "123456789");
  tree.CreateFile("gone.txt", "soon gone");
  // 51201 bytes take one full block of 51200 and one block of a single byte.
  tree.CreateFile("sub/c.txt", std::string(51201, 'c'));
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  // The file is deleted after the scan, so its record remains but the file cannot be opened.
  ASSERT_EQ(unlink(tree.Path("gone.txt").c_str()), 0);
  int calls = 0;
  // The missing file is skipped and the pass goes on to the others, so the result is
  // kCrcUnreadable, not a stop.
  EXPECT_EQ(list.CrcPass([&](const ProgressEvent&) { return ++calls, 0; }), Rc::kCrcUnreadable);
  EXPECT_EQ(calls, 1 + 2);  // one block for a.txt, two for c.txt
  // An incomplete pass leaves the list's field mask at its value after the scan.
  EXPECT_EQ(list.validFields, 647u);
  auto records = ByPath(list);
  EXPECT_EQ(records["a.txt"]->crc, 0x6F91);
  EXPECT_TRUE(records["a.txt"]->validFields & field::kCrc);
  EXPECT_TRUE(records["sub\\c.txt"]->validFields & field::kCrc);
  EXPECT_EQ(records["sub\\c.txt"]->crc, CrcOf(std::string(51201, 'c')));
  EXPECT_FALSE(records["gone.txt"]->validFields & field::kCrc);
}

TEST(FolderScanTest, StoppedCrcPassKeepsTheList) {
  TempTree tree;
  tree.CreateFile("a", "a");
  tree.CreateFile("b", "b");
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  // Stopping at the first call keeps both records but sets no CRC flag on either, and the list
  // mask does not change.
  EXPECT_EQ(list.CrcPass([](const ProgressEvent&) { return 1; }), Rc::kStopped);
  EXPECT_EQ(list.validFields, 647u);
  EXPECT_EQ(list.NowN, 2);
  EXPECT_FALSE(list.views[View::kAsRead][0]->validFields & field::kCrc);
  EXPECT_FALSE(list.views[View::kAsRead][1]->validFields & field::kCrc);
}

}  // namespace

namespace {

TEST(FolderScanTest, FileChangedAfterTheScanKeepsOneConsistentState) {
  TempTree tree;
  tree.CreateFile("rewritten.txt", "old", 1000000000);
  tree.CreateFile("steady.txt", "steady");
  tree.CreateFile("busy.bin", std::string(3 * 51200, 'b'));
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  auto records = ByPath(list);
  // Rewritten between scan and CRC: the record takes the new size and time
  // with the CRC of that content, never the old size with the new CRC.
  tree.CreateFile("rewritten.txt", "brand new content", 1500000000);
  // Written to on every block it is read: left without a CRC and told. The
  // writes come from the progress call, which runs beside the read only
  // when the pass reads on the calling thread alone.
  SetReadingThreads(1);
  const std::string busy = tree.Path("busy.bin");
  int calls = 0;
  Rc r = list.CrcPass([&](const ProgressEvent&) {
    // After each full 51200-byte block of busy.bin, one byte is appended, up to 99 times, so the
    // file grows under the read. A failed write stops the pass, which would fail the check for
    // kCrcUnreadable.
    if (list.crcEngine.readCount == 51200 && ++calls < 100) {
      int fd = open(busy.c_str(), O_WRONLY | O_APPEND);
      if (fd >= 0) {
        if (write(fd, "x", 1) != 1) return 1;
        close(fd);
      }
    }
    return 0;
  });
  // Resets the thread count so that later tests read as before.
  SetReadingThreads(0);
  EXPECT_EQ(r, Rc::kCrcUnreadable);
  const FileData* rewritten = records["rewritten.txt"];
  // 17 is the length of "brand new content": size, time and CRC all describe the new content.
  EXPECT_EQ(rewritten->size, 17);
  EXPECT_EQ(rewritten->mtime, 1500000000);
  EXPECT_EQ(rewritten->crc, CrcOf("brand new content"));
  EXPECT_TRUE(rewritten->validFields & field::kCrc);
  EXPECT_TRUE(records["steady.txt"]->validFields & field::kCrc);
  EXPECT_FALSE(records["busy.bin"]->validFields & field::kCrc);
  // Only the file that kept changing is reported. A file changed once before its read is simply
  // taken in its new state.
  ASSERT_EQ(list.scanIssues.size(), 1u);
  EXPECT_EQ(list.scanIssues[0].kind, ScanIssueKind::kFileChanged);
  EXPECT_EQ(list.scanIssues[0].path, "busy.bin");
}

}  // namespace

namespace {

TEST(FolderScanTest, LargeFilesKeepTheProgressStepsAndStop) {
  TempTree tree;
  std::string big(3 * 1048576 + 12345, '\0');
  // The bytes vary with position, so a skipped or misplaced block would change the CRC.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + (i >> 9));
  tree.CreateFile("big.bin", big);
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  int calls = 0;
  ProgressEvent last;
  std::string lastPath;
  ASSERT_EQ(list.CrcPass([&](const ProgressEvent& e) {
    EXPECT_EQ(e.phase, ProgressPhase::kCrc);
    // Each progress call must report more bytes done than the call before.
    EXPECT_GT(e.done, last.done);
    last = e;
    lastPath = e.path;
    return ++calls, 0;
  }),
            Rc::kOk);
  // 3158073 bytes make 61 full blocks of 51200 and one of 34873, which is 62 calls.
  EXPECT_EQ(calls, static_cast<int>(big.size() / 51200) + 1);
  // The bytes of the pass so far, of the sizes the scan found.
  EXPECT_EQ(last.done, static_cast<int64_t>(big.size()));
  EXPECT_EQ(last.total, static_cast<int64_t>(big.size()));
  EXPECT_EQ(lastPath, "big.bin");
  EXPECT_EQ(list.views[View::kAsRead][0]->crc, CrcOf(big));
  // A stop in the middle ends the pass at once.
  ListFile stopped(0);
  ASSERT_EQ(stopped.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  calls = 0;
  // A stop on the 5th call ends the pass with no further calls, and the file gets no CRC.
  EXPECT_EQ(stopped.CrcPass([&](const ProgressEvent&) { return ++calls == 5 ? 1 : 0; }), Rc::kStopped);
  EXPECT_EQ(calls, 5);
  EXPECT_FALSE(stopped.views[View::kAsRead][0]->validFields & field::kCrc);
}

}  // namespace
