// Saving: the overwrite rule, whole-or-nothing replacement, and write
// failures (a full disk through the file-size limit and the writer's seam).
#include "AtomicWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "FormatsTestSupport.h"
#include "ListFormats.h"

namespace {

class AtomicWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two thousand records make each save long enough that the 4096-byte file-size limits below
    // are reached, and StopDropsTheFile's stop point 2001 counts on there being exactly 2000
    // records.
    for (int i = 0; i < 2000; ++i) AddRecord(list_, {"folder\\", "file" + std::to_string(i), ".txt", i, kJan23, 1});
  }
  // Names in the folder other than the given ones (left-over temporary files).
  std::vector<std::string> Entries() const {
    // Every name in the folder is listed, including names that begin with a dot such as the named
    // temporaries, but not the contents of subfolders.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tree_.Root())) {
      names.push_back(entry.path().filename().string());
    }
    // The order of directory_iterator is unspecified, so sorting lets tests compare the result
    // with a fixed vector.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are built in declaration order and destroyed in reverse, so the time zone is set
  // before the tree and the list exist and stays set until both are gone.
  ScopedTimeZone zone_{"JST-9"};
  TempTree tree_;
  ListFile list_{0};
};

TEST_F(AtomicWriterTest, OverwriteRule) {
  for (int format : {format::kOldList, format::kListTable, format::kListTableEx}) {
    SCOPED_TRACE(format);
    std::string path = tree_.CreateFile("old.lft", "old contents");
    // With overwrite 0 an existing name is refused, and the old bytes must be left untouched.
    EXPECT_EQ(SaveListFile(list_, path, format, 0), Rc::kCannotWrite);
    EXPECT_EQ(ReadBytes(path), "old contents");
    ASSERT_EQ(SaveListFile(list_, path, format, 1), Rc::kOk);
    ListFile back(1);
    ASSERT_EQ(LoadListFile(back, path, "b", format, NoProgress), Rc::kOk);
    // The loaded count equals the saved list's count, so the old text was replaced rather than
    // kept in front of the records.
    EXPECT_EQ(back.NowN, list_.NowN);  // only the new records
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.lft"});
    // The file is removed so the next format starts again from a freshly created "old contents"
    // file.
    std::filesystem::remove(path);
  }
}

TEST_F(AtomicWriterTest, ExistingEntriesOfOtherKindsAreRefused) {
  tree_.CreateDir("dir.lf");
  std::filesystem::create_symlink(tree_.Path("nowhere"), tree_.Path("dangling.lf"));
  // A folder is refused both without and with overwrite, and a dangling link counts as an existing
  // name when overwrite is 0.
  EXPECT_EQ(SaveListFile(list_, tree_.Path("dir.lf"), format::kOldList, 0), Rc::kCannotWrite);
  EXPECT_EQ(SaveListFile(list_, tree_.Path("dir.lf"), format::kOldList, 1), Rc::kCannotWrite);
  EXPECT_EQ(SaveListFile(list_, tree_.Path("dangling.lf"), format::kOldList, 0), Rc::kCannotWrite);
  EXPECT_EQ(SaveListFile(list_, tree_.Path("no/such/folder.lf"), format::kOldList, 1), Rc::kCannotWrite);
  EXPECT_EQ(SaveListFile(list_, "", format::kOldList, 1), Rc::kCannotWrite);
  // The dangling link and the folder are still there, and no target file or temporary was created.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"dangling.lf", "dir.lf"}));
}

TEST_F(AtomicWriterTest, ReplacingKeepsPermissionsAndLinks) {
  std::string native = tree_.CreateFile("real.lf", "old");
  // The distinct 0640 mode makes it visible whether the replacement kept the old file's
  // permissions.
  chmod(native.c_str(), 0640);
  std::filesystem::create_symlink("real.lf", tree_.Path("link.lf"));
  // The save goes through link.lf, so the writer must follow the link and replace real.lf, not the
  // link itself.
  ASSERT_EQ(SaveListFile(list_, tree_.Path("link.lf"), format::kOldList, 1), Rc::kOk);
  EXPECT_TRUE(std::filesystem::is_symlink(tree_.Path("link.lf")));
  EXPECT_NE(ReadBytes(native), "old");
  struct stat st;
  ASSERT_EQ(stat(native.c_str(), &st), 0);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicWriterTest, UnwritableFolder) {
  std::string folder = tree_.CreateDir("locked");
  std::string native = tree_.CreateFile("locked/list.lf", "old");
  // With the folder at 0555, neither a new name nor a temporary file can be created inside it.
  chmod(folder.c_str(), 0555);
  // A user whose access check still passes, such as one with elevated rights, would make the
  // expectations below meaningless.
  if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user can write anyway";
  EXPECT_EQ(SaveListFile(list_, tree_.Path("locked/new.lf"), format::kOldList, 0), Rc::kCannotWrite);
  EXPECT_EQ(SaveListFile(list_, tree_.Path("locked/list.lf"), format::kOldList, 1), Rc::kCannotWrite);
  EXPECT_EQ(ReadBytes(native), "old");
}

// Lowers the file-size limit so that writing fails as on a full disk.
class ScopedFileSizeLimit {
 public:
  // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise the
  // soft limit back. Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of
  // terminating the test process.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = old_;
    low.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &low);
  }
  // The limit is lifted before the old handler comes back, so no write can be stopped by SIGXFSZ
  // in between.
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  struct rlimit old_;
  sighandler_t oldHandler_;
};

TEST_F(AtomicWriterTest, FullDiskLeavesTheOldFile) {
  std::string native = tree_.CreateFile("list.lft", "old contents");
  for (int format : {format::kOldList, format::kListTable, format::kListTableEx}) {
    SCOPED_TRACE(format);
    // The limit is created inside the loop, so it is lifted at the end of each format's iteration.
    ScopedFileSizeLimit limit(4096);
    EXPECT_EQ(SaveListFile(list_, tree_.Path("list.lft"), format, 1), Rc::kCannotWrite);
    // A new name without overwrite must fail too, and it must leave neither new.lft nor a
    // temporary file behind.
    EXPECT_EQ(SaveListFile(list_, tree_.Path("new.lft"), format, 0), Rc::kCannotWrite);
  }
  EXPECT_EQ(ReadBytes(native), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});
}

// The seam: a disk that fills after some bytes, and a close that fails.
size_t bytesLeft = 0;
// Writes pass through until the byte budget in bytesLeft is spent, and a write larger than what
// remains is cut short. For example, with a budget of 100, a 64-byte write passes whole and leaves
// 36, the next 64-byte write writes 36 bytes, and the one after that fails with ENOSPC.
ssize_t FillingWrite(int fd, const void* data, size_t size) {
  if (bytesLeft == 0) {
    errno = ENOSPC;
    return -1;
  }
  size_t n = std::min(size, bytesLeft);
  bytesLeft -= n;
  return ::write(fd, data, n);
}
// The descriptor is really closed, so the failure leaks nothing, and only the reported result is
// an EIO failure.
int FailingClose(int fd) {
  ::close(fd);
  errno = EIO;
  return -1;
}
// The descriptor is left untouched, and only the failure is reported.
int FailingSync(int) {
  errno = EIO;
  return -1;
}

// The system's calls with write, fsync and close replaced.
WriterCalls FileCalls(ssize_t (*write)(int, const void*, size_t), int (*fsync)(int), int (*close)(int)) {
  // The writer calls start as the system's, so every member other than write, fsync and close
  // keeps the system call.
  WriterCalls calls = SystemWriterCalls();
  calls.write = write;
  calls.fsync = fsync;
  calls.close = close;
  return calls;
}

class ScopedWriterCalls {
 public:
  // The address of calls is handed to SetWriterCallsForTest, and the pointer that call returns is
  // kept so the destructor can put it back. The calls passed in must therefore outlive this
  // object.
  explicit ScopedWriterCalls(const WriterCalls& calls) : old_(SetWriterCallsForTest(&calls)) {}
  ~ScopedWriterCalls() { SetWriterCallsForTest(old_); }

 private:
  const WriterCalls* old_;
};

TEST_F(AtomicWriterTest, FailuresThroughTheSeamLeaveTheOldFile) {
  std::string native = tree_.CreateFile("list.lf", "old contents");
  struct Case {
    const char* name;
    WriterCalls calls;
  } cases[] = {
      {"disk full after 100 bytes", FileCalls(FillingWrite, ::fsync, ::close)},
      {"sync fails", FileCalls(::write, FailingSync, ::close)},
      {"close fails", FileCalls(::write, ::fsync, FailingClose)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The budget is reset for every case, although only the first case's FillingWrite uses it.
    bytesLeft = 100;
    // The seam is declared inside the loop body, so the system calls are back in place after each
    // case.
    ScopedWriterCalls seam(c.calls);
    EXPECT_EQ(SaveListFile(list_, tree_.Path("list.lf"), format::kOldList, 1), Rc::kCannotWrite);
    EXPECT_EQ(ReadBytes(native), "old contents");
    // A failed save leaves no temporary file next to the list.
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.lf"});
  }
}

TEST_F(AtomicWriterTest, NewFileAppearsOnlyWhenComplete) {
  AtomicWriter writer;
  ASSERT_EQ(writer.Open(tree_.Path("new.lf"), 0), Rc::kOk);
  writer.Write("abc");
  // The written bytes are not yet visible under the target name before Commit.
  EXPECT_FALSE(std::filesystem::exists(tree_.Path("new.lf")));
  // Someone else takes the name meanwhile: it is not replaced.
  tree_.CreateFile("new.lf", "theirs");
  // The writer was opened with overwrite 0, so a name taken after Open is still refused at Commit.
  EXPECT_EQ(writer.Commit(), Rc::kCannotWrite);
  EXPECT_EQ(ReadBytes(tree_.Path("new.lf")), "theirs");
  EXPECT_EQ(Entries(), std::vector<std::string>{"new.lf"});
}

TEST_F(AtomicWriterTest, OnlyRegularFilesAreReplaced) {
  std::string real = tree_.CreateFile("real.lf", "old");
  std::string fifo = tree_.Path("fifo.lf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  tree_.CreateDir("dir.lf");
  std::filesystem::create_symlink("fifo.lf", tree_.Path("to-fifo.lf"));
  std::filesystem::create_symlink("dir.lf", tree_.Path("to-dir.lf"));
  std::filesystem::create_symlink("nowhere.lf", tree_.Path("dangling.lf"));
  // chain.lf is created before link.lf exists, which works because a symlink does not need its
  // target. The finished chain is chain.lf to link.lf to real.lf.
  std::filesystem::create_symlink("link.lf", tree_.Path("chain.lf"));
  std::filesystem::create_symlink("real.lf", tree_.Path("link.lf"));
  struct Case {
    const char* name;
    FailureKind kind;
  } cases[] = {
      {"fifo.lf", FailureKind::kNotRegular},       {"dir.lf", FailureKind::kNotRegular},
      {"to-fifo.lf", FailureKind::kNotRegular},    {"to-dir.lf", FailureKind::kNotRegular},
      {"dangling.lf", FailureKind::kDanglingLink},
  };
  // The snapshot includes every link, the fifo and the folder, so the final check shows that none
  // of them was replaced or removed.
  const std::vector<std::string> before = Entries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileFailure failure;
    EXPECT_EQ(SaveListFile(list_, tree_.Path(c.name), format::kOldList, 0, &failure), Rc::kCannotWrite);
    // Without overwrite, every existing name, including a dangling link, is reported as kExists
    // before its kind is looked at.
    EXPECT_EQ(failure.kind, FailureKind::kExists);
    EXPECT_EQ(SaveListFile(list_, tree_.Path(c.name), format::kOldList, 1, &failure), Rc::kCannotWrite);
    EXPECT_EQ(failure.kind, c.kind);
  }
  EXPECT_EQ(Entries(), before);
  struct stat st;
  // lstat shows the fifo is still a fifo and was not swapped for a regular file.
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(std::filesystem::exists(tree_.Path("nowhere.lf")));
  EXPECT_EQ(ReadBytes(real), "old");

  // A chain of links leads to a regular file: that file is replaced.
  ASSERT_EQ(SaveListFile(list_, tree_.Path("chain.lf"), format::kOldList, 1), Rc::kOk);
  EXPECT_TRUE(std::filesystem::is_symlink(tree_.Path("chain.lf")));
  EXPECT_TRUE(std::filesystem::is_symlink(tree_.Path("link.lf")));
  // The 17 bytes are the first record's folder, name and extension joined by '|', cut off after
  // ".tx". They show that real.lf now holds the saved list.
  EXPECT_EQ(ReadBytes(real).substr(0, 17), "folder\\|file0|.tx");
  // Both links survive as links, and no temporary file remains.
  EXPECT_EQ(Entries(), before);
}

TEST_F(AtomicWriterTest, FailuresCarryTheSystemsReason) {
  FileFailure failure;
  EXPECT_EQ(SaveListFile(list_, tree_.Path("no/such/folder.lf"), format::kOldList, 1, &failure), Rc::kCannotWrite);
  EXPECT_EQ(failure.kind, FailureKind::kSystem);
  // A missing folder reaches the caller as a system failure carrying the errno from the system.
  EXPECT_EQ(failure.error, ENOENT);

  bytesLeft = 100;
  {
    // The calls are a named local, so they stay valid for the whole life of the seam that points
    // at them.
    const WriterCalls filling = FileCalls(FillingWrite, ::fsync, ::close);
    ScopedWriterCalls seam(filling);
    EXPECT_EQ(SaveListFile(list_, tree_.Path("full.lf"), format::kOldList, 1, &failure), Rc::kCannotWrite);
  }
  EXPECT_EQ(failure.kind, FailureKind::kSystem);
  EXPECT_EQ(failure.error, ENOSPC);
  // The Japanese reason text for ENOSPC says that there is no free space.
  EXPECT_EQ(FailureReasonJa(failure), "空き領域がありません");

  ListFile read(1);
  EXPECT_EQ(LoadListFile(read, tree_.Path("missing.lf"), "m", format::kOldList, NoProgress, &failure), Rc::kCannotOpen);
  EXPECT_EQ(failure.error, ENOENT);
  std::string fifo = tree_.Path("fifo.lf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A fifo is not read as a list; it is reported as kNotRegular.
  EXPECT_EQ(LoadListFile(read, tree_.Path("fifo.lf"), "f", format::kOldList, NoProgress, &failure), Rc::kCannotOpen);
  EXPECT_EQ(failure.kind, FailureKind::kNotRegular);
}

// The file-size limit of a process that does not handle SIGXFSZ, as the
// programs set it up: the write fails with EFBIG instead of killing it.
TEST_F(AtomicWriterTest, FileSizeLimitIsAWriteErrorInAChildProcess) {
  std::string native = tree_.CreateFile("list.lft", "old contents");
  // The child changes only its own limit and signal handling, and the result comes back as its
  // exit status.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the child.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &low);
    FileFailure failure;
    Rc r = SaveListFile(list_, tree_.Path("list.lft"), format::kListTable, 1, &failure);
    // _exit skips destructors and exit handlers, so the child's copy of the fixture does not
    // remove the tree the parent is still checking.
    _exit(r == Rc::kCannotWrite && failure.kind == FailureKind::kSystem && failure.error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the child died of a signal, the message names that signal.
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(native), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});
}

TEST_F(AtomicWriterTest, StopDropsTheFile) {
  std::string native = tree_.CreateFile("list.lft", "old contents");
  for (int stopAt : {1, 500, 2001}) {  // before, during and after the records
    SCOPED_TRACE(stopAt);
    int calls = 0;
    FileFailure failure;
    EXPECT_EQ(SaveListFile(list_, tree_.Path("list.lft"), format::kListTable, 1, &failure,
                           [&](const ProgressEvent&) { return Stopper(calls, stopAt); }),
              Rc::kStopped);
    // A stopped save reports kStopped and leaves neither a changed list nor a temporary file.
    EXPECT_EQ(failure.kind, FailureKind::kStopped);
    EXPECT_EQ(ReadBytes(native), "old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});
  }
}

// The vector is taken by value and sorted, to match the sorted output of Entries.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Without unnamed files a named temporary is used: removed on failure, and
// those left by killed writers of this host are removed by the next save.
TEST_F(AtomicWriterTest, NamedTemporaryFallback) {
  SetNamedTemporaryForTest(true);
  // The destructor switches named temporaries back off even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { SetNamedTemporaryForTest(false); }
  } restore;
  // The zeroed buffer and the size minus one keep the host name terminated even if gethostname
  // truncates it.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  // The child exits at once and is reaped, so its pid names no live process and serves as a dead
  // writer's pid.
  pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string stale = ".quorvane-" + std::string(host) + "-" + std::to_string(dead) + "-abcdefghij.tmp";
  // Pid 1 is always a live process, so this temporary looks like one held by a running writer.
  const std::string alive = ".quorvane-" + std::string(host) + "-1-abcdefghij.tmp";
  const std::string elsewhere = ".quorvane-other-host-" + std::to_string(dead) + "-abcdefghij.tmp";
  for (const std::string& name : {stale, alive, elsewhere}) tree_.CreateFile(name, "partial");
  std::string native = tree_.CreateFile("list.lf", "old contents");

  bytesLeft = 100;
  {
    const WriterCalls filling = FileCalls(FillingWrite, ::fsync, ::close);
    ScopedWriterCalls seam(filling);
    EXPECT_EQ(SaveListFile(list_, tree_.Path("list.lf"), format::kOldList, 1), Rc::kCannotWrite);
  }
  EXPECT_EQ(ReadBytes(native), "old contents");
  // The failed save removed only the dead writer's file on this host and its own temporary. The
  // live writer's file and the other host's file stay.
  EXPECT_EQ(Entries(), Sorted({alive, elsewhere, "list.lf"}));
  ASSERT_EQ(SaveListFile(list_, tree_.Path("list.lf"), format::kOldList, 1), Rc::kOk);
  ASSERT_EQ(SaveListFile(list_, tree_.Path("new.lf"), format::kOldList, 0), Rc::kOk);
  // Overwriting and creating a new name produce the same bytes.
  EXPECT_EQ(ReadBytes(native), ReadBytes(tree_.Path("new.lf")));
  EXPECT_EQ(Entries(), Sorted({alive, elsewhere, "list.lf", "new.lf"}));
}

// A writer killed at any moment leaves the old file or the new one, whole,
// and no temporary file.
TEST_F(AtomicWriterTest, KilledWriterLeavesNothingBehind) {
  // Growing the list to 100000 records makes each save last long enough for the kill to land in
  // the middle of one.
  for (int i = 2000; i < 100000; ++i) AddRecord(list_, {"folder\\", "file" + std::to_string(i), ".txt", i, kJan23, 1});
  std::string native = tree_.CreateFile("list.lft", "old contents");
  for (int delayMs : {5, 30, 80}) {
    SCOPED_TRACE(delayMs);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves in a loop forever, so only the SIGKILL below ends it.
      for (;;) (void)SaveListFile(list_, tree_.Path("list.lft"), format::kListTable, 1);
    }
    usleep(delayMs * 1000);
    // SIGKILL cannot be caught, so no cleanup in the writer runs.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});
    std::string bytes = ReadBytes(native);
    // Any bytes other than the old ones must load as the whole new list.
    if (bytes != "old contents") {
      ListFile back(1);
      ASSERT_EQ(LoadListFile(back, tree_.Path("list.lft"), "b", format::kListTable, NoProgress), Rc::kOk);
      EXPECT_EQ(back.NowN, list_.NowN);
    }
  }
}

// Writers racing for a new name with overwrite all succeed; the last one
// to commit stands.
TEST_F(AtomicWriterTest, OverwritingWritersRacingForANewNameAllSucceed) {
  AtomicWriter first, second;
  ASSERT_EQ(first.Open(tree_.Path("new.lf"), 1), Rc::kOk);
  ASSERT_EQ(second.Open(tree_.Path("new.lf"), 1), Rc::kOk);
  first.Write("first");
  second.Write("second");
  // The first commit creates the name, and with overwrite 1 the second commit replaces it.
  EXPECT_EQ(first.Commit(), Rc::kOk);
  EXPECT_EQ(second.Commit(), Rc::kOk);
  EXPECT_EQ(ReadBytes(tree_.Path("new.lf")), "second");
  EXPECT_EQ(Entries(), std::vector<std::string>{"new.lf"});
}

// File systems without unnamed files, hard links or RENAME_NOREPLACE, as
// FAT and exFAT (also through FUSE) are: the seam fails those calls with
// the error such a file system gives.
int seamError = 0;
// This and the three functions after it fail every call with seamError, which the test sets before
// each save.
int NoUnnamed(const char*) {
  errno = seamError;
  return -1;
}
int NoLinkat(int, const char*, int, const char*, int) {
  errno = seamError;
  return -1;
}
int NoRenameFlags(int, const char*, int, const char*, unsigned int) {
  errno = seamError;
  return -1;
}
int NoLink(const char*, const char*) {
  errno = seamError;
  return -1;
}

TEST_F(AtomicWriterTest, SavesWhereTheFileSystemLacksUnnamedFilesLinksOrNoReplace) {
  // The expected bytes are saved with the system's calls, then removed so each case's first save
  // creates a new name.
  ASSERT_EQ(SaveListFile(list_, tree_.Path("expected.lft"), format::kListTable, 0), Rc::kOk);
  const std::string expected = ReadBytes(tree_.Path("expected.lft"));
  std::filesystem::remove(tree_.Path("expected.lft"));
  WriterCalls fat = SystemWriterCalls();
  fat.openUnnamed = NoUnnamed;
  fat.linkat = NoLinkat;
  fat.renameat2 = NoRenameFlags;
  fat.link = NoLink;
  WriterCalls unnamedWithoutLinks = fat;
  // Unnamed files open with the system call, but linking them into place fails.
  unnamedWithoutLinks.openUnnamed = SystemWriterCalls().openUnnamed;
  WriterCalls linksWithoutNoReplace = SystemWriterCalls();
  linksWithoutNoReplace.renameat2 = NoRenameFlags;
  struct Case {
    const char* name;
    WriterCalls calls;
  } cases[] = {
      {"FAT: none of them", fat},
      {"unnamed files that cannot be linked", unnamedWithoutLinks},
      {"hard links but no RENAME_NOREPLACE", linksWithoutNoReplace},
  };
  for (const Case& c : cases) {
    // Each errno has to be taken as a missing feature to work around, not as a failed save.
    for (int error : {EPERM, EINVAL, EOPNOTSUPP}) {
      SCOPED_TRACE(std::string(c.name) + ", errno " + std::to_string(error));
      seamError = error;
      ScopedWriterCalls seam(c.calls);
      const std::string path = tree_.Path("list.lft");
      ASSERT_EQ(SaveListFile(list_, path, format::kListTable, 0), Rc::kOk);
      EXPECT_EQ(ReadBytes(tree_.Path("list.lft")), expected);
      EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});

      tree_.CreateFile("list.lft", "old contents");
      FileFailure failure;
      // Without RENAME_NOREPLACE, overwrite 0 must still refuse an existing file.
      EXPECT_EQ(SaveListFile(list_, path, format::kListTable, 0, &failure), Rc::kCannotWrite);
      EXPECT_EQ(failure.kind, FailureKind::kExists);
      EXPECT_EQ(ReadBytes(tree_.Path("list.lft")), "old contents");
      ASSERT_EQ(SaveListFile(list_, path, format::kListTable, 1), Rc::kOk);
      EXPECT_EQ(ReadBytes(tree_.Path("list.lft")), expected);

      // A file that takes the name between Open and Commit is kept.
      std::filesystem::remove(tree_.Path("list.lft"));
      AtomicWriter writer;
      ASSERT_EQ(writer.Open(path, 0), Rc::kOk);
      writer.Write("mine");
      tree_.CreateFile("list.lft", "theirs");
      EXPECT_EQ(writer.Commit(), Rc::kCannotWrite);
      EXPECT_EQ(ReadBytes(tree_.Path("list.lft")), "theirs");
      EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});
      // The file is removed so the next iteration starts with no list.lft.
      std::filesystem::remove(tree_.Path("list.lft"));
    }
  }

  // The disk fills while the unnamed file is copied: nothing is left.
  tree_.CreateFile("list.lft", "old contents");
  WriterCalls filling = unnamedWithoutLinks;
  filling.write = FillingWrite;
  // Writing the unnamed file uses up expected.size() bytes of the budget. The copy to a named file
  // then gets 100 bytes before ENOSPC.
  bytesLeft = expected.size() + 100;
  seamError = EPERM;
  {
    ScopedWriterCalls seam(filling);
    FileFailure failure;
    EXPECT_EQ(SaveListFile(list_, tree_.Path("list.lft"), format::kListTable, 1, &failure), Rc::kCannotWrite);
    // The link failure with EPERM is worked around, so the reported error is the copy's ENOSPC.
    EXPECT_EQ(failure.error, ENOSPC);
  }
  EXPECT_EQ(ReadBytes(tree_.Path("list.lft")), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.lft"});
}

}  // namespace
