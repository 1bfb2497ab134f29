// The lists a command works on: read from a list file, or made from a
// folder on the fly (MakeList.h). Paths on the command line are native and
// reach the list files so; the engine gets folders as internal texts.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CliOptions.h"
#include "CliProgress.h"
#include "ListFile.h"
#include "ToolRecord.h"

class ReuseList;

struct CliInput {
  std::string arg;         // the path as the user gave it, for messages
  std::string nativePath;  // absolute native path, symbolic links resolved
  bool isFolder = false;
  bool fromStdin = false;  // "-": a list read from standard input
  int readError = 0;       // errno of a failed read of standard input
  std::string name;        // list name (internal text)
  std::unique_ptr<ListFile> list;
  Rc result = Rc::kOk;         // or the code the read or the scan ended with (kCrcUnreadable: some files unreadable)
  ScanOptions scan;            // how a folder is walked
  bool crcPass = true;         // false: a folder is scanned only; the command reads what it needs
  ReuseList* reuse = nullptr;  // CRCs of unchanged files are taken from this list
  int reused = -1;             // CRCs taken from reuse, -1 without one
  DigestKind digest = DigestKind::kNone;  // a folder's files get this digest in their read
  ToolRecord record;                      // another tool's record read as the list (kind kNone otherwise)
};

// Absolute form of a native path: as it is when it starts with '/', else
// below the current directory. Nothing is resolved.
std::string AbsoluteNativePath(const std::string& path);
// The internal folder text of a native folder, ending in '\'.
std::string InternalFolder(const std::string& nativeFolder);

// Finds arg and decides whether it is a folder or a list file ("-" is a list
// read from standard input). Returns false with message set (naming arg)
// when it does not exist or cannot be used.
bool ResolveInput(const std::string& arg, CliInput& input, std::string& message);

// Reads or makes input.list in slot; sets input.result.
void LoadInput(CliInput& input, ProgressBar& bar, int slot);
// Loads the inputs, the two of a comparison side by side on two threads
// when a folder is among them (each list is used by one thread only).
void LoadInputs(const std::vector<CliInput*>& inputs, ProgressBar& bar);

// True when the input is usable: result kOk or kCrcUnreadable.
inline bool InputLoaded(const CliInput& input) {
  return input.result == Rc::kOk || input.result == Rc::kCrcUnreadable;
}
// The message for a failed load, naming the path.
std::string LoadFailureMessage(const CliInput& input);
// Names on standard error every file and folder that making the input's list
// could not read and every entry it left out on purpose, with the reason,
// and a digest file beside a list file that was not taken, with why.
// True when something could not be read (exit status 3, compare 2).
bool ReportScanIssues(const CliInput& input);

// The first file below folder whose path relative to it is too long for a
// record (folder, name and extension over 260 bytes), as UTF-8; "" if none.
std::string FindOverlongPath(const std::string& nativeFolder);

// Turns a folder named on the command line ("sub/dir", "sub/dir/", "", "/")
// into the internal relative folder text of a list ("sub\dir\", "").
std::string InternalRelativeFolder(const std::string& nativeFolder);

// Resolves and loads one input per path (showing progress on a terminal
// unless quiet). Returns -1 when every input is usable; otherwise reports
// the failures and returns the exit status (2, or 128 + signal when stopped).
// With emptyFolders, a folder without files is usable: its list has no
// records (and no folder index).
int ResolveAndLoad(const std::vector<std::string>& paths, std::vector<CliInput>& inputs, bool quiet,
                   bool emptyFolders = false, const ScanOptions& scan = {}, bool crcPass = true,
                   ReuseList* reuse = nullptr);
// The list of --reuse, read on a thread of its own while the folders are
// walked (the two share nothing). A list that cannot be read stops the
// walks; the command then reports it as it would have before walking.
class ReuseList {
 public:
  ReuseList() = default;
  ~ReuseList();
  ReuseList(const ReuseList&) = delete;
  ReuseList& operator=(const ReuseList&) = delete;

  // Checks the argument of --reuse (when given) and starts reading it.
  // Returns -1, or reports the failure and returns the exit status.
  int Start(const CliOptions& o);
  // Waits for the list (on any thread); nullptr when it could not be read.
  const ListFile* Wait();
  // Whether the reading failed (not stopped by a signal); safe on any
  // thread, for the walks to stop early.
  bool Failed() const { return failed_.load(); }
  // Reports a failed reading and returns the exit status; -1 when it did
  // not fail.
  int ReportFailure();
  // The time tolerance for telling unchanged files.
  const TimeTolerance& Tolerance() const { return tolerance_; }

 private:
  TimeTolerance tolerance_;
  CliInput input_;
  std::thread reader_;
  std::mutex waiting_;
  std::atomic<bool> failed_{false};
  std::atomic<bool> cancel_{false};
  std::exception_ptr exception_;
};

// "N CRCs taken from LIST" on standard error, unless quiet or no list was
// reused.
void ReportReuse(const CliInput& input, const CliOptions& o);

// The walk's options of a command line (-x, --exclude).
ScanOptions ScanOptionsOf(const CliOptions& options);
// The time tolerance of a command line (--time-window, --ignore-hour-shifts).
TimeTolerance ToleranceOf(const CliOptions& options);

// The exit status of a stop request (128 + the signal's number).
int StoppedExitStatus();
