#include "CliProgress.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "CliText.h"
#include "TextHelpers.h"

namespace {

std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

void OnStopSignal(int signo) {
  if (gStopSignal.exchange(signo) != 0) {
    // Asked twice: the user wants out now.
    signal(signo, SIG_DFL);
    raise(signo);
  }
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int64_t kDrawIntervalNs = 100'000'000;
constexpr int kBarWidth = 24;

}  // namespace

namespace cliprogress {

void InstallStopHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return gStopSignal.load();
}

}  // namespace cliprogress

std::string HumanBytes(int64_t bytes) {
  static const char* kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1024.0 && unit < 5) {
    value /= 1024.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
  return text;
}

ProgressBar::ProgressBar(bool enabled) : enabled_(enabled) {}

ProgressBar::~ProgressBar() {
  Clear();
}

bool ProgressBar::StderrIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

Progress ProgressBar::ScanCallback(const ListFile& list, int slot) {
  scanning_[slot].store(true);
  return [this, &list, slot]() {
    files_[slot].store(list.NowN, std::memory_order_relaxed);
    MaybeDraw();
    return cliprogress::StopSignal();
  };
}

Progress ProgressBar::CrcCallback(ListFile& list, int slot) {
  bytesTotal_[slot].store(list.TotalSize());
  bytesDone_[slot].store(0);
  crcPhase_[slot].store(true);
  scanning_[slot].store(false);
  int64_t unset = 0;
  crcStartNs_.compare_exchange_strong(unset, NowNs());
  nextDrawNs_.store(0);  // show the new phase at once
  return [this, &list, slot]() {
    bytesDone_[slot].fetch_add(list.crcEngine.readCount, std::memory_order_relaxed);
    MaybeDraw();
    return cliprogress::StopSignal();
  };
}

Progress ProgressBar::StopOnlyCallback() {
  return []() { return cliprogress::StopSignal(); };
}

void ProgressBar::Finished(int slot) {
  scanning_[slot].store(false);
}

void ProgressBar::MaybeDraw() {
  if (!enabled_) return;
  int64_t now = NowNs();
  if (now < nextDrawNs_.load(std::memory_order_relaxed)) return;
  if (drawing_.exchange(true)) return;  // the other thread is drawing
  nextDrawNs_.store(now + kDrawIntervalNs, std::memory_order_relaxed);
  Draw();
  drawing_.store(false);
}

void ProgressBar::Draw() {
  std::string line = "\r";
  bool crc = false, scanning = false;
  int64_t files = 0, done = 0, total = 0;
  for (int s = 0; s < kSlots; ++s) {
    crc = crc || crcPhase_[s].load();
    scanning = scanning || scanning_[s].load();
    files += files_[s].load();
    done += bytesDone_[s].load();
    total += bytesTotal_[s].load();
  }
  if (!crc || scanning) {
    line += Tr(clitext::kScanning) + FormatGrouped64(files);
  } else {
    int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
    if (percent > 100) percent = 100;
    int filled = percent * kBarWidth / 100;
    double seconds = static_cast<double>(NowNs() - crcStartNs_.load()) / 1e9;
    int64_t rate = seconds > 0.05 ? static_cast<int64_t>(done / seconds) : 0;
    char head[24];
    std::snprintf(head, sizeof head, "] %3d%%  ", percent);
    line += std::string(Tr(clitext::kReadingCrc)) + " [" + std::string(filled, '#') +
            std::string(kBarWidth - filled, '-') + head + HumanBytes(done) + " / " + HumanBytes(total) + "  " +
            HumanBytes(rate) + "/s";
  }
  line += "\x1b[K";
  ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
  drawn_.store(true);
}

void ProgressBar::Clear() {
  if (!enabled_ || !drawn_.exchange(false)) return;
  static const char kClear[] = "\r\x1b[K";
  ssize_t ignored = write(STDERR_FILENO, kClear, sizeof kClear - 1);
  (void)ignored;
}
