// One SIGINT or one SIGTERM ends a command that waits on a silent pipe at
// once, wherever the read waits (the main thread or a reading thread), with
// its clean-up and the death by that signal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "CliRunner.h"
#include "CliTestSupport.h"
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

}  // namespace
