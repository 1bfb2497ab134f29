// One SIGINT or one SIGTERM ends a command that waits on a silent pipe at
// once, wherever the read waits (the main thread or a reading thread), with
// its clean-up and the death by that signal. Stopped in the middle of an
// action on duplicates, the command loses no file, leaves no temporary name
// behind and reports exactly what it did.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

// Whether a thread of process pid waits in poll (how the tool waits for
// standard input). The numbers come from the system's own header.
bool WaitsInPoll(pid_t pid) {
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "syscall");
    long number = -1;
    in >> number;
#ifdef SYS_poll
    if (number == SYS_poll) return true;
#endif
    if (number == SYS_ppoll) return true;
  }
  return false;
}

// Whether a thread of process pid waits to write to its standard output
// (a pipe nobody reads any more).
bool WritesToStdout(pid_t pid) {
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "syscall");
    long number = -1;
    std::string fd;
    in >> number >> fd;
    if (number == SYS_write && fd == "0x1") return true;
  }
  return false;
}

TEST(CliSignal, OneSignalEndsACommandWaitingOnASilentPipe) {
  TempTree tree;
  tree.CreateFile("d/a.txt", "a");
  const std::string fifo = tree.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    int signo;
  } cases[] = {
      {{"show", "-"}, SIGINT},
      {{"show", "-"}, SIGTERM},
      {{"compare", "-", tree.Path("d")}, SIGINT},
      // Standard input read on a thread of its own while the folder is made.
      {{"compare", tree.Path("d"), "-"}, SIGTERM},
      {{"dups", "-"}, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " signal " + std::to_string(c.signo));
    // A writer that never writes: the tool's read waits.
    const int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    CliProcess::Options options = InLocale(kEnglish);
    options.stdinPath = fifo;
    CliProcess process(c.args, options);
    for (int i = 0; i < 20000 && !WaitsInPoll(process.Pid()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(WaitsInPoll(process.Pid()));
    process.Signal(c.signo);
    // Ended by the one signal, not by the end of the input closed later
    // (the folder of a comparison may be the one still being read).
    const bool stopped = process.WaitForStderr(": reading stopped.", 30000);
    close(writer);
    CliResult r = process.Finish();
    EXPECT_TRUE(stopped) << r.err;
    EXPECT_EQ(r.signal, c.signo) << r.err;
    EXPECT_EQ(r.status, 128 + c.signo);
    EXPECT_EQ(r.out, "");
  }
}

// The paths the lines of an action's output report as done.
std::set<std::string> ReportedDone(const std::string& out, bool json, const std::string& verb) {
  std::set<std::string> done;
  for (const std::string& line : Lines(out)) {
    if (json) {
      auto value = JsonReader::Parse(line);
      if (value && (*value)["done"].boolean) done.insert((*value)["path"].text);
    } else if (line.rfind(verb + ": ", 0) == 0) {
      done.insert(line.substr(verb.size() + 2));
    }
  }
  return done;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(CliSignal, AStoppedActionOnDuplicatesLosesNoFileAndReportsWhatItDid) {
  constexpr int kPerFolder = 1000;  // in three folders: 2999 duplicates of one file
  const std::string content = "one content\n";
  struct Case {
    const char* action;
    int signo;
    bool json;
    // Stopped while the output waits for a reader (the pipe is full), or
    // while the action runs, right after its first line came.
    bool whileWriting;
  } cases[] = {
      {"--link", SIGINT, false, true},
      {"--link", SIGTERM, true, false},
      {"--trash", SIGTERM, false, true},
      {"--trash", SIGINT, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " signal " + std::to_string(c.signo) + (c.json ? " json" : "") +
                 (c.whileWriting ? " while writing" : ""));
    TempTree tree;
    std::vector<std::string> paths;
    for (const char* folder : {"a", "b", "c"}) {
      for (int i = 0; i < kPerFolder; ++i) {
        // Long names: the lines of the output fill any pipe many times.
        const std::string rel = std::string("d/") + folder + "/file-with-a-name-long-enough-" + std::to_string(i);
        tree.CreateFile(rel, content, 1700000000);
        paths.push_back(tree.Path(rel));
      }
    }
    tree.CreateDir("home/.local/share");
    const ScopedEnv home("HOME", tree.Path("home")), data("XDG_DATA_HOME", tree.Path("home/.local/share"));
    const bool link = c.action == std::string("--link");
    const std::string verb = link ? "linked" : "trashed";
    std::vector<std::string> args = {"dups", tree.Path("d"), c.action};
    if (c.json) args.push_back("--json");
    CliProcess process(args, InLocale(kEnglish));
    // The first file is done; from here on standard output is not read.
    ASSERT_TRUE(process.WaitForStdout(c.json ? "\"done\": true" : verb + ": ", 60000));
    if (c.whileWriting) {
      for (int i = 0; i < 20000 && !WritesToStdout(process.Pid()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_TRUE(WritesToStdout(process.Pid()));
    }
    process.Signal(c.signo);
    const CliResult r = process.Finish();
    EXPECT_EQ(r.signal, c.signo) << r.err;
    EXPECT_EQ(r.status, 128 + c.signo);

    // The kept file: the first path in byte order, under the only root.
    const std::string kept = *std::min_element(paths.begin(), paths.end());
    const std::set<std::string> reported = ReportedDone(r.out, c.json, verb);
    std::set<std::string> changed;
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      const bool gone = !Exists(path);
      if (path == kept || !link) {
        if (gone) {
          changed.insert(path);
        } else {
          EXPECT_EQ(ReadBytes(path), content);
        }
        continue;
      }
      // Either itself or a link to the kept file: never missing.
      ASSERT_FALSE(gone);
      EXPECT_EQ(ReadBytes(path), content);
      if (InodeOf(path) == InodeOf(kept)) changed.insert(path);
    }
    EXPECT_EQ(changed.count(kept), 0u);
    // Stopped in the middle, and the output names exactly the files changed.
    EXPECT_GE(changed.size(), 1u);
    EXPECT_LT(changed.size(), paths.size() - 1);
    EXPECT_EQ(reported, changed);
    // What the trash took is in the trash, whole.
    if (!link) {
      const std::string files = tree.Path("home/.local/share/Trash/files");
      size_t trashed = 0;
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(files, ec)) {
        ++trashed;
        EXPECT_EQ(ReadBytes(entry.path()), content);
      }
      EXPECT_EQ(trashed, changed.size());
    }
    // No temporary name is left in the folders.
    size_t names = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Path("d"))) {
      if (!entry.is_regular_file()) continue;
      ++names;
      EXPECT_EQ(entry.path().filename().string().rfind("file-with-", 0), 0u) << entry.path();
    }
    EXPECT_EQ(names, paths.size() - (link ? 0 : changed.size()));
    // The summary and the note say how far the action got.
    const std::string done = std::to_string(changed.size());
    const std::string notReached = std::to_string(paths.size() - 1 - changed.size());
    const std::string files = changed.size() == 1 ? "1 file" : done + " files";
    const std::string were = changed.size() == 1 ? " was" : " were";
    EXPECT_NE(r.err.find("Stopped: " + files + were + " done and " + notReached + " not reached"), std::string::npos)
        << r.err;
    if (c.json) {
      const std::string stream = tree.Path("action.jsonl");
      WriteBytes(stream, r.out);
      std::string report;
      EXPECT_TRUE(ValidAgainstSchema({stream}, &report)) << report;
      EXPECT_NE(r.out.find("\"summary\": {\"done\": " + done + ", "), std::string::npos);
      EXPECT_NE(r.out.find("\"not_reached\": " + notReached + ", \"stopped\": true"), std::string::npos);
    } else {
      EXPECT_NE(r.out.find("Done: " + files + ", "), std::string::npos);
    }
  }
}

}  // namespace
