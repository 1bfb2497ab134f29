// Runs the built quorvane-cli (QUORVANE_CLI) as a child process and collects
// its exit status, standard output and standard error. Standard error can be
// a pseudo terminal, so that the progress bar shows and a test can react to
// it (for example send SIGINT once the CRC pass is running).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// The time zone of every run; readers of the lists the tool wrote pin the same.
inline constexpr const char* kTestTimeZone = "JST-9";

// Language settings for runs in English, and in Japanese through LANG alone
// (a Japanese locale the machine need not have installed).
inline const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8"};
inline const std::vector<std::string> kJapaneseLang = {"LANG=ja_JP.UTF-8"};

struct CliResult {
  int status = -1;  // exit status, or 128 + signal when killed
  int signal = 0;   // the signal that killed it, 0 when it exited
  std::string out;
  std::string err;
};

class CliProcess {
 public:
  struct Options {
    std::string cwd;                     // "" = the test's current directory
    std::string tz = kTestTimeZone;      // every run has a pinned time zone
    bool stderrTerminal = false;         // standard error on a pseudo terminal
    bool stdoutTerminal = false;         // standard output on a pseudo terminal (its "\r\n" read as "\n")
    unsigned short terminalColumns = 0;  // its width (0: the system's default)
    // The language settings of the run; every other LANG, LC_* and LANGUAGE
    // of the test's own environment is dropped. Japanese by default, as the
    // desktop program speaks it.
    std::vector<std::string> locale = {"LC_ALL=C.UTF-8", "LANGUAGE=ja"};
    std::string stdinPath = "/dev/null";  // the file standard input reads
  };

  CliProcess(const std::vector<std::string>& args, const Options& options) : outTerminal_(options.stdoutTerminal) {
    int outPipe[2] = {-1, -1};
    std::string outPath;
    if (options.stdoutTerminal) {
      outPipe[0] = OpenTerminal(outPath);
    } else if (pipe2(outPipe, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe");
    }
    std::string errPath;
    int errPipe[2] = {-1, -1};
    if (options.stderrTerminal) {
      errFd_ = OpenTerminal(errPath);
      if (options.terminalColumns > 0) {
        winsize size = {};
        size.ws_row = 24;
        size.ws_col = options.terminalColumns;
        ioctl(errFd_, TIOCSWINSZ, &size);
      }
    } else {
      if (pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
      errFd_ = errPipe[0];
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, options.stdinPath.c_str(), O_RDONLY, 0);
    if (options.stdoutTerminal)
      posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_RDWR | O_NOCTTY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    if (options.stderrTerminal)
      posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_RDWR | O_NOCTTY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

    std::vector<std::string> argStore = {QUORVANE_CLI};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
      std::string variable = *e;
      bool replaced = variable.rfind("TZ=", 0) == 0 || variable.rfind("LANG", 0) == 0 || variable.rfind("LC_", 0) == 0;
      if (!replaced) envStore.push_back(variable);
    }
    envStore.push_back("TZ=" + options.tz);
    envStore.insert(envStore.end(), options.locale.begin(), options.locale.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    int rc = posix_spawn(&pid_, QUORVANE_CLI, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (outPipe[1] >= 0) close(outPipe[1]);
    if (errPipe[1] >= 0) close(errPipe[1]);
    outFd_ = outPipe[0];
    if (rc != 0) throw std::runtime_error("posix_spawn failed");
  }
  ~CliProcess() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      Finish();
    }
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
  }
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // Reads until standard error holds needle; false after timeoutMs or when
  // the program ended first.
  bool WaitForStderr(const std::string& needle, int timeoutMs) { return WaitFor(result_.err, needle, timeoutMs); }
  // The same for standard output. Reading stops there until the next call,
  // so that a pipe the program writes to fills.
  bool WaitForStdout(const std::string& needle, int timeoutMs) { return WaitFor(result_.out, needle, timeoutMs); }

  void Signal(int signo) { kill(pid_, signo); }
  pid_t Pid() const { return pid_; }

  // Reads everything, waits for the program and returns what it did.
  CliResult Finish() {
    while (PollOnce(-1)) {
    }
    int wstatus = 0;
    if (!reaped_) {
      waitpid(pid_, &wstatus, 0);
      reaped_ = true;
      result_.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
      result_.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
      if (outTerminal_) {
        std::string& out = result_.out;
        for (size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at)) out.erase(at, 1);
      }
    }
    return result_;
  }

 private:
  bool WaitFor(const std::string& stream, const std::string& needle, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (stream.find(needle) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !PollOnce(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  // The master side of a new pseudo terminal; path names its other side.
  static int OpenTerminal(std::string& path) {
    int fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) throw std::runtime_error("pty");
    path = ptsname(fd);
    return fd;
  }

  // One poll round; false when both streams are closed or the wait timed out.
  bool PollOnce(int timeoutMs) {
    pollfd fds[2];
    int n = 0;
    if (outFd_ >= 0) fds[n++] = {outFd_, POLLIN, 0};
    if (errFd_ >= 0) fds[n++] = {errFd_, POLLIN, 0};
    if (n == 0) return false;
    int ready = poll(fds, n, timeoutMs);
    if (ready <= 0) return false;
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      char buffer[65536];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      bool isOut = fds[i].fd == outFd_;
      if (got > 0) {
        (isOut ? result_.out : result_.err).append(buffer, got);
      } else {
        // End of a pipe, or EIO once the terminal's last writer is gone.
        close(fds[i].fd);
        (isOut ? outFd_ : errFd_) = -1;
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  bool outTerminal_ = false;
  bool reaped_ = false;
  int outFd_ = -1;
  int errFd_ = -1;
  CliResult result_;
};

// Options of a run with the given language settings.
inline CliProcess::Options InLocale(const std::vector<std::string>& locale) {
  CliProcess::Options options;
  options.locale = locale;
  return options;
}

// Runs the tool to its end.
inline CliResult RunCli(const std::vector<std::string>& args, const CliProcess::Options& options = {}) {
  CliProcess process(args, options);
  return process.Finish();
}

// Columns a line takes on a terminal: East Asian wide characters take two.
inline size_t Columns(const std::string& line) {
  size_t columns = 0;
  for (size_t i = 0; i < line.size();) {
    unsigned char lead = static_cast<unsigned char>(line[i]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Every three-byte character of our texts (kana, kanji, full-width
    // forms, marks) is wide; two-byte ones (×) are not.
    columns += length == 3 ? 2 : 1;
    i += length;
  }
  return columns;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
