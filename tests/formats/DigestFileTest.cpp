// A list file and its digest file are taken as a pair only when they were
// written together: whatever the file times say, whoever else writes the
// same list, and however long a line of the digest file grows.
#include "DigestFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "AtomicWriter.h"
#include "FormatsTestSupport.h"
#include "ListFormats.h"

namespace {

// A list of a.txt and b.txt whose sha256 digests are all byte `fill`.
void MakeList(ListFile& list, uint8_t fill) {
  AddRecord(list, {"", "a", ".txt", 1, kJan23, static_cast<uint16_t>(fill)});
  AddRecord(list, {"", "b", ".txt", 2, kJan23, 0x1234});
  list.validFields = field::kAllData;
  list.digests.Reset(DigestKind::kSha256);
  uint8_t digest[32];
  std::memset(digest, fill, sizeof digest);
  for (int i = 0; i < list.NowN; ++i) list.digests.Set(list.views[View::kAsRead][i]->serial, digest);
}

// The first byte of the first record's digest as read back; -1 when the
// list was read without digests.
int DigestFill(const std::string& path, DigestFileIssue* issue = nullptr) {
  ListFile back(0);
  EXPECT_EQ(LoadListFile(back, path, "x", format::kListTable, NoProgress), Rc::kOk);
  if (issue) *issue = back.digests.issue;
  const uint8_t* digest = back.digests.Of(*back.views[View::kAsRead][0]);
  return digest ? digest[0] : -1;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void SetTimes(const std::string& path, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The atomic writer closes its file right before it puts it in place: the
// second close of a save is its digest file's, after the list is in place.
int gCloses = 0;
void (*gBeforeDigestInPlace)() = nullptr;
int CloseThenMaybeStop(int fd) {
  if (++gCloses == 2) gBeforeDigestInPlace();
  return close(fd);
}
void InstallBeforeDigestInPlace(void (*what)()) {
  static WriterCalls calls = SystemWriterCalls();
  calls.close = CloseThenMaybeStop;
  gCloses = 0;
  gBeforeDigestInPlace = what;
  SetWriterCallsForTest(&calls);
}

// Runs save in a child process; its exit status.
template <typename Save>
int InChild(Save save) {
  pid_t pid = fork();
  if (pid == 0) _exit(save());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DigestFileTest, ASaveCutShortNeverLeavesTheOldDigestFileBesideTheNewList) {
  ScopedTimeZone zone("JST-9");
  TempTree tree;
  const std::string path = tree.Path("L.lft");
  ListFile first(0), second(0);
  MakeList(first, 0x11);
  MakeList(second, 0x22);
  ASSERT_EQ(SaveListFile(first, path, format::kListTable, 1), Rc::kOk);
  ASSERT_EQ(DigestFill(path), 0x11);

  const int status = InChild([&] {
    // Killed between the list and its digest file.
    InstallBeforeDigestInPlace([] { _exit(0); });
    (void)SaveListFile(second, path, format::kListTable, 1);
    return 3;  // the save was expected to die before its digest file
  });
  ASSERT_EQ(status, 0);
  // As on FAT: the list and any digest file carry the same 2-second time.
  SetTimes(path, 1000000000);
  if (Exists(path + ".sha256")) SetTimes(path + ".sha256", 1000000000);
  EXPECT_EQ(DigestFill(path), -1);
  EXPECT_FALSE(Exists(path + ".sha256"));
}

// The system call a thread of process pid waits in, -1 when unknown.
long WaitingIn(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  in >> number;
  return number;
}

TEST(DigestFileTest, TwoWritersOfOneListLeaveOnePair) {
  ScopedTimeZone zone("JST-9");
  TempTree tree;
  const std::string path = tree.Path("same.lft");
  ListFile first(0), second(0);
  MakeList(first, 0x11);
  MakeList(second, 0x22);
  int paused[2], go[2];
  ASSERT_EQ(pipe(paused), 0);
  ASSERT_EQ(pipe(go), 0);
  // The first writer pauses when its list is in place and its digest file
  // is about to be.
  static int pausedFd, goFd;
  pausedFd = paused[1];
  goFd = go[0];
  pid_t writer = fork();
  if (writer == 0) {
    InstallBeforeDigestInPlace([] {
      char byte = 0;
      (void)!write(pausedFd, &byte, 1);
      (void)!read(goFd, &byte, 1);
    });
    _exit(SaveListFile(first, path, format::kListTable, 1) == Rc::kOk ? 0 : 1);
  }
  close(paused[1]);  // a writer that failed ends the wait below
  char byte = 0;
  ASSERT_EQ(read(paused[0], &byte, 1), 1);
  ASSERT_TRUE(Exists(path));
  // The second writer waits for the first one's pair...
  pid_t other = fork();
  if (other == 0) _exit(SaveListFile(second, path, format::kListTable, 1) == Rc::kOk ? 0 : 1);
  for (int i = 0; i < 10000 && WaitingIn(other) != SYS_flock; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(WaitingIn(other), SYS_flock);
  // ... and writes its own after it.
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_EQ(status, 0);
  waitpid(other, &status, 0);
  EXPECT_EQ(status, 0);
  for (int fd : {paused[0], go[0], go[1]}) close(fd);
  ListFile back(0);
  ASSERT_EQ(LoadListFile(back, path, "x", format::kListTable, NoProgress), Rc::kOk);
  EXPECT_EQ(back.views[View::kAsRead][0]->crc, 0x22);
  EXPECT_EQ(DigestFill(path), 0x22);
}

TEST(DigestFileTest, AListReplacedWhileItIsReadKeepsNoDigests) {
  ScopedTimeZone zone("JST-9");
  TempTree tree;
  const std::string path = tree.Path("L.lft");
  ListFile first(0);
  MakeList(first, 0x11);
  ASSERT_EQ(SaveListFile(first, path, format::kListTable, 1), Rc::kOk);
  const std::string other = tree.CreateFile("other.lft", ReadBytes(path));
  // Another writer puts a list in place between the list's read and its
  // digest file's, with the very same times.
  ListFile back(0);
  bool replaced = false;
  Progress replace = [&](const ProgressEvent&) {
    if (!replaced) {
      struct stat st;
      stat(path.c_str(), &st);
      struct timespec times[2] = {st.st_atim, st.st_mtim};
      utimensat(AT_FDCWD, other.c_str(), times, 0);
      replaced = rename(other.c_str(), path.c_str()) == 0;
    }
    return 0;
  };
  ASSERT_EQ(LoadListFile(back, path, "x", format::kListTable, replace), Rc::kOk);
  ASSERT_TRUE(replaced);
  EXPECT_FALSE(back.digests.Any());
  EXPECT_EQ(back.digests.issue, DigestFileIssue::kStale);
  // Read again, the pair is whole (the same bytes were put in place).
  EXPECT_EQ(DigestFill(path), 0x11);
}

TEST(DigestFileTest, DigestFilesBeyondTheirBoundsAreNotRead) {
  ScopedTimeZone zone("JST-9");
  struct Case {
    const char* name;
    bool sparse;       // a file of a terabyte with no line feed
    size_t lineBytes;  // else one line of this many bytes
    DigestFileIssue issue;
  } cases[] = {
      {"a line far longer than any digest line", false, 5000, DigestFileIssue::kBadLine},
      {"larger than one line per file could be", true, 0, DigestFileIssue::kCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    const std::string path = tree.Path("L.lft");
    ListFile list(0);
    MakeList(list, 0x11);
    ASSERT_EQ(SaveListFile(list, path, format::kListTable, 1), Rc::kOk);
    const std::string digestFile = path + ".sha256";
    if (c.sparse) {
      ASSERT_EQ(truncate(digestFile.c_str(), off_t{1} << 40), 0);
    } else {
      std::ofstream(digestFile, std::ios::app) << std::string(c.lineBytes, 'x') << '\n';
    }
    DigestFileIssue issue = DigestFileIssue::kNone;
    EXPECT_EQ(DigestFill(path, &issue), -1);
    EXPECT_EQ(issue, c.issue);
  }
}

}  // namespace
