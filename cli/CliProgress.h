// Stop requests and the progress bar of quorvane-cli.
//
// SIGINT and SIGTERM only set a flag (StopRequest.h); every progress callback
// returns it, so the running engine operation stops through its own path
// (kStopped) and the command leaves no partial output. A read or a wait
// blocked when the signal comes ends too (standard input, a slow disk, the
// lock of a list and its digest file). A second signal ends the program at once.
// Once the command has cleaned up, the program ends by the signal itself, as
// other programs do, so that a shell loop around it stops too.
//
// The progress bar is drawn on standard error when that is a terminal: the
// files found during the scan, then the bytes read of the total with the
// rate during the CRC pass. Up to two lists can be made at the same time (on
// two threads); the bar shows their sums, and the bytes only once both scans
// are done, so that its total does not change while it runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "ListFile.h"

namespace cliprogress {

// Installs the handlers of SIGINT and SIGTERM.
void InstallStopHandlers();
// The signal that asked to stop, or 0.
int StopSignal();
inline bool StopRequested() {
  return StopSignal() != 0;
}
// Ends the process by the stop signal (its default action) when status is
// the one a stopped command returns (128 + the signal); else returns.
void EndByStopSignal(int status);

}  // namespace cliprogress

// The exit status of a stopped command: 128 + the number of the signal
// that asked to stop (SIGINT's when none did).
int StoppedExitStatus();

class ProgressBar {
 public:
  static constexpr int kSlots = 2;

  // A drawn line, without the terminal's control bytes.
  using FrameSink = std::function<void(const std::string&)>;

  // enabled false draws nothing (the callbacks still honour stop requests).
  explicit ProgressBar(bool enabled);
  // Hands every line to sink, 80 columns wide, at every event rather than
  // ten times a second: what a terminal would show, for a recording.
  explicit ProgressBar(FrameSink sink);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // True when standard error is a terminal.
  static bool StderrIsTerminal();
  // Whether it draws: then the CRC pass's total is shown.
  bool Enabled() const { return enabled_; }

  // Callbacks for one list in slot 0 or 1: the files the scan reports, the
  // bytes the CRC pass reports.
  Progress ScanCallback(const ListFile& list, int slot);
  // Sets the slot's total to total (list.TotalSize() when negative).
  Progress CrcCallback(ListFile& list, int slot, int64_t total = -1);
  // For a command that reads files of lists made from folders after their
  // scans (compare, dups): one step of its reading, an engine operation
  // whose CRC passes and byte check report done and total over all of them
  // (PartOfReading). later: the bytes the steps after this one read at
  // most, known now. Each call starts the next step, which counts on from
  // the bytes read before; the share shown never falls, and the time left
  // is that of the whole reading. The byte check is named as such.
  Progress ReadCallback(int64_t later = 0);
  // A callback that only honours stop requests (reading, comparing).
  static Progress StopOnlyCallback();
  // The slot's list is made (or failed); the bar no longer waits for its scan.
  void Finished(int slot);

  // Removes the bar from the terminal line.
  void Clear();

 private:
  void MaybeDraw();
  void Draw();
  // The bytes of the reading steps, as slot 0's bytes.
  void Publish();

  bool enabled_;
  FrameSink sink_;
  std::atomic<int64_t> files_[kSlots] = {};
  std::atomic<int64_t> bytesDone_[kSlots] = {};
  std::atomic<int64_t> bytesTotal_[kSlots] = {};
  std::atomic<bool> scanning_[kSlots] = {};
  std::atomic<bool> crcPhase_[kSlots] = {};
  std::atomic<bool> drawing_{false};
  std::atomic<int64_t> nextDrawNs_{0};
  std::atomic<bool> drawn_{false};
  std::atomic<int64_t> crcStartNs_{0};
  // ReadCallback's steps: bytes of the steps done, of the running one, and
  // those announced for later ones.
  std::atomic<int64_t> readBase_{0}, stepDone_{0}, stepTotal_{0}, readLater_{0};
  std::atomic<bool> checking_{false};  // the running step compares bytes
  int shownPercent_ = 0;               // drawn only by the thread that holds drawing_
};

// "1.5 GiB" style, for people.
std::string HumanBytes(int64_t bytes);
