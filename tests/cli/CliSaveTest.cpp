// Saving from quorvane-cli under hostile conditions: outputs that are no
// regular files, a file-size limit, a stop signal in the middle of writing
// and several processes writing the same file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "CliTestSupport.h"

namespace {

// A list table of count records, in the bytes the writer produces; tag
// makes the lists of different calls differ in every line.
std::string TableBytes(int count, const std::string& tag) {
  std::string bytes =
      "Listing of files CRC: \r\n\r\nDate       Time          Bytes  CRC Name\r\n"
      "---------- -------- ---------- ---- -----------------------------------\r\n";
  char line[128];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "2000-01-23 09:05:03 %10d 0A1F dir\\%s-%07d.txt\r\n", i, tag.c_str(), i);
    bytes += line;
  }
  return bytes;
}

std::vector<std::string> Entries(const TempTree& tree) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tree.Root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CliSave, OnlyRegularFilesAreReplaced) {
  TempTree tree;
  tree.CreateFile("in.lft", TableBytes(3, "a"));
  ASSERT_EQ(mkfifo(tree.Path("fifo.lft").c_str(), 0600), 0);
  std::filesystem::create_symlink("fifo.lft", tree.Path("to-fifo.lft"));
  std::filesystem::create_symlink("nowhere.lft", tree.Path("dangling.lft"));
  const std::vector<std::string> before = Entries(tree);
  for (const char* name : {"fifo.lft", "to-fifo.lft", "dangling.lft"}) {
    SCOPED_TRACE(name);
    CliResult r = RunCli({"convert", tree.Path("in.lft"), tree.Path(name), "--force"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(tree.Path(name)), std::string::npos) << r.err;
  }
  EXPECT_EQ(Entries(tree), before);
  struct stat st;
  ASSERT_EQ(lstat(tree.Path("fifo.lft").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // A link to a regular file: the file is replaced, the link stays.
  tree.CreateFile("real.lft", "old");
  std::filesystem::create_symlink("real.lft", tree.Path("link.lft"));
  CliResult r = RunCli({"convert", tree.Path("in.lft"), tree.Path("link.lft"), "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("link.lft")));
  EXPECT_EQ(ReadBytes(tree.Path("real.lft")), TableBytes(3, "a"));
}

// Runs the tool with a file-size limit and SIGXFSZ at its default, as a
// shell with `ulimit -f` starts it; returns the wait status.
int RunWithFileSizeLimit(const std::vector<std::string>& args, rlim_t bytes) {
  pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit low = {bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &low);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv = {const_cast<char*>(QUORVANE_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(QUORVANE_CLI, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(CliSave, FileSizeLimitIsAnOrdinaryWriteError) {
  TempTree tree;
  tree.CreateFile("in.lft", TableBytes(2000, "a"));
  tree.CreateFile("out.lft", "old contents");
  int status = RunWithFileSizeLimit({"convert", tree.Path("in.lft"), tree.Path("out.lft"), "--force"}, 8192);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadBytes(tree.Path("out.lft")), "old contents");
  EXPECT_EQ(Entries(tree), (std::vector<std::string>{"in.lft", "out.lft"}));
}

// SIGTERM at any moment: the old file and exit 143, or the whole new file
// and exit 0; never a temporary file left.
TEST(CliSave, StopSignalKeepsTheOldFileOrCompletesTheNewOne) {
  TempTree tree;
  const std::string input = TableBytes(300000, "a");
  tree.CreateFile("in.lft", input);
  for (int delayMs : {20, 150, 300, 450, 600, 800, 1200}) {
    SCOPED_TRACE(delayMs);
    tree.CreateFile("out.lft", "old contents");
    CliProcess convert({"convert", tree.Path("in.lft"), tree.Path("out.lft"), "--force"}, {});
    usleep(delayMs * 1000);
    convert.Signal(SIGTERM);
    CliResult r = convert.Finish();
    if (r.status == 143) {
      EXPECT_EQ(r.signal, SIGTERM);
      EXPECT_EQ(ReadBytes(tree.Path("out.lft")), "old contents");
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(ReadBytes(tree.Path("out.lft")) == input);
    }
    EXPECT_EQ(Entries(tree), (std::vector<std::string>{"in.lft", "out.lft"}));
  }
}

TEST(CliSave, ConcurrentWritersNeverMixTheirFiles) {
  TempTree tree;
  std::vector<std::string> inputs;
  for (int k = 0; k < 4; ++k) {
    inputs.push_back(TableBytes(20000 + 1000 * k, std::string(1, static_cast<char>('a' + k))));
    tree.CreateFile("in" + std::to_string(k) + ".lft", inputs.back());
  }
  const std::string out = tree.Path("out.lft");
  tree.CreateFile("out.lft", inputs[0]);
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<CliProcess>> writers;
    for (int k = 0; k < 4; ++k) {
      writers.push_back(std::make_unique<CliProcess>(
          std::vector<std::string>{"convert", tree.Path("in" + std::to_string(k) + ".lft"), out, "--force"},
          CliProcess::Options{}));
    }
    // Readers meanwhile see one whole list or another, never a mixture.
    for (int look = 0; look < 20; ++look) {
      const std::string seen = ReadBytes(out);
      EXPECT_TRUE(std::find(inputs.begin(), inputs.end(), seen) != inputs.end()) << seen.size() << " bytes";
      usleep(5000);
    }
    for (auto& writer : writers) EXPECT_EQ(writer->Finish().status, 0);
    EXPECT_TRUE(std::find(inputs.begin(), inputs.end(), ReadBytes(out)) != inputs.end());
  }
  EXPECT_EQ(Entries(tree).size(), 5u);
}

// Writers racing for a name that does not exist yet: with --force none of
// them is refused because another took the name first.
TEST(CliSave, ForcedWritersOfANewFileAllSucceed) {
  TempTree tree;
  const std::string input = TableBytes(2000, "a");
  tree.CreateFile("in.lft", input);
  std::vector<std::unique_ptr<CliProcess>> writers;
  for (int k = 0; k < 10; ++k) {
    writers.push_back(std::make_unique<CliProcess>(
        std::vector<std::string>{"convert", tree.Path("in.lft"), tree.Path("same.lft"), "--force"},
        CliProcess::Options{}));
  }
  for (auto& writer : writers) {
    CliResult r = writer->Finish();
    EXPECT_EQ(r.status, 0) << r.err;
  }
  EXPECT_EQ(ReadBytes(tree.Path("same.lft")), input);
  EXPECT_EQ(Entries(tree), (std::vector<std::string>{"in.lft", "same.lft"}));
}

}  // namespace
