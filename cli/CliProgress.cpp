#include "CliProgress.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "CliExit.h"
#include "CliText.h"
#include "StopRequest.h"
#include "TextHelpers.h"

namespace {

void OnStopSignal(int signo) {
  if (!stoprequest::Request(signo)) {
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
constexpr int kMinBarWidth = 8;

// The terminal's width in columns (80 when it does not say).
int TerminalWidth() {
  winsize size = {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  const char* columns = std::getenv("COLUMNS");
  int fromEnvironment = columns ? std::atoi(columns) : 0;
  return fromEnvironment > 0 ? fromEnvironment : 80;
}

size_t CharacterBytes(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Our texts are ASCII, '×' or East Asian wide characters (three UTF-8
// bytes), so the byte count of a character tells its width.
size_t ColumnsOf(unsigned char lead) {
  return CharacterBytes(lead) >= 3 ? 2 : 1;
}

size_t TerminalColumns(std::string_view text) {
  size_t columns = 0;
  for (size_t i = 0; i < text.size(); i += CharacterBytes(static_cast<unsigned char>(text[i])))
    columns += ColumnsOf(static_cast<unsigned char>(text[i]));
  return columns;
}

// Cuts text to at most columns terminal columns, at a character boundary.
std::string FitColumns(const std::string& text, size_t columns) {
  size_t used = 0, i = 0;
  while (i < text.size()) {
    size_t width = ColumnsOf(static_cast<unsigned char>(text[i]));
    if (used + width > columns) break;
    used += width;
    i += CharacterBytes(static_cast<unsigned char>(text[i]));
  }
  return text.substr(0, i);
}

// "1:05" or "1:02:05".
std::string Duration(int64_t seconds) {
  char text[40];
  long long s = seconds;
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// The parts of the CRC pass's line; Fit leaves out the least needed ones
// (rate, then amounts) and narrows the bar until the line fits.
struct CrcLine {
  std::string label, percent, amounts, rate, left;
  int percentValue = 0;

  std::string Compose(int barWidth, bool withAmounts, bool withRate) const {
    std::string line = label;
    if (barWidth > 0) {
      const auto width = static_cast<size_t>(barWidth);
      const size_t filled = static_cast<size_t>(percentValue) * width / 100;
      line += " [" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
    }
    line += " " + percent;
    if (withAmounts) line += "  " + amounts;
    if (withRate) line += "  " + rate;
    if (!left.empty()) line += "  " + left;
    return line;
  }

  std::string Fit(size_t columns) const {
    for (int parts = 2; parts >= 0; --parts) {
      size_t bare = TerminalColumns(Compose(0, parts >= 1, parts >= 2));
      if (bare + 3 + kMinBarWidth <= columns) {
        int bar = static_cast<int>(std::min<size_t>(kBarWidth, columns - bare - 3));
        return Compose(bar, parts >= 1, parts >= 2);
      }
    }
    return FitColumns(Compose(0, false, false), columns);
  }
};

}  // namespace

namespace cliprogress {

void InstallStopHandlers() {
  stoprequest::Prepare();
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read or a wait blocked when the signal comes must end
  // (every interrupted call is retried only while no stop was requested).
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return stoprequest::Signal();
}

void EndByStopSignal(int status) {
  const int signo = StopSignal();
  if (signo == 0 || status != cliexit::kSignalBase + signo) return;
  std::fflush(nullptr);
  signal(signo, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signo);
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

ProgressBar::ProgressBar(FrameSink sink) : enabled_(true), sink_(std::move(sink)) {}

ProgressBar::~ProgressBar() {
  Clear();
}

bool ProgressBar::StderrIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

Progress ProgressBar::ScanCallback(const ListFile& /*list*/, int slot) {
  scanning_[slot].store(true);
  return [this, slot](const ProgressEvent& event) {
    if (event.phase == ProgressPhase::kScan) files_[slot].store(event.done, std::memory_order_relaxed);
    MaybeDraw();
    return cliprogress::StopSignal();
  };
}

Progress ProgressBar::CrcCallback(ListFile& list, int slot, int64_t total) {
  bytesTotal_[slot].store(total >= 0 ? total : list.TotalSize());
  bytesDone_[slot].store(0);
  crcPhase_[slot].store(true);
  scanning_[slot].store(false);
  int64_t unset = 0;
  crcStartNs_.compare_exchange_strong(unset, NowNs());
  nextDrawNs_.store(0);  // show the new phase at once
  return [this, slot](const ProgressEvent& event) {
    if (event.phase == ProgressPhase::kCrc) bytesDone_[slot].store(event.done, std::memory_order_relaxed);
    MaybeDraw();
    return cliprogress::StopSignal();
  };
}

Progress ProgressBar::ReadCallback(int64_t later) {
  for (int s = 0; s < kSlots; ++s) scanning_[s].store(false);
  crcPhase_[0].store(true);
  // A step that follows another counts on from where that one ended.
  readBase_.fetch_add(stepDone_.exchange(0));
  stepTotal_.store(0);
  readLater_.store(later);
  Publish();
  return [this](const ProgressEvent& event) {
    if (event.phase != ProgressPhase::kCrc && event.phase != ProgressPhase::kVerify) return cliprogress::StopSignal();
    checking_.store(event.phase == ProgressPhase::kVerify, std::memory_order_relaxed);
    stepDone_.store(event.done, std::memory_order_relaxed);
    stepTotal_.store(event.total, std::memory_order_relaxed);
    // The first read sets the clock: the rate counts reading only.
    int64_t unset = 0;
    if (event.done > 0) crcStartNs_.compare_exchange_strong(unset, NowNs());
    Publish();
    MaybeDraw();
    return cliprogress::StopSignal();
  };
}

void ProgressBar::Publish() {
  const int64_t done = readBase_.load() + stepDone_.load();
  const int64_t total = readBase_.load() + std::max(stepTotal_.load(), stepDone_.load()) + readLater_.load();
  bytesDone_[0].store(done, std::memory_order_relaxed);
  bytesTotal_[0].store(total, std::memory_order_relaxed);
  for (int s = 1; s < kSlots; ++s) bytesDone_[s].store(0), bytesTotal_[s].store(0);
}

Progress ProgressBar::StopOnlyCallback() {
  return [](const ProgressEvent&) { return cliprogress::StopSignal(); };
}

void ProgressBar::Finished(int slot) {
  scanning_[slot].store(false);
}

void ProgressBar::MaybeDraw() {
  if (!enabled_) return;
  int64_t now = NowNs();
  if (!sink_ && now < nextDrawNs_.load(std::memory_order_relaxed)) return;
  if (drawing_.exchange(true)) return;  // the other thread is drawing
  nextDrawNs_.store(now + kDrawIntervalNs, std::memory_order_relaxed);
  Draw();
  drawing_.store(false);
}

void ProgressBar::Draw() {
  bool crc = false, scanning = false;
  int64_t files = 0, done = 0, total = 0;
  for (int s = 0; s < kSlots; ++s) {
    crc = crc || crcPhase_[s].load();
    scanning = scanning || scanning_[s].load();
    files += files_[s].load();
    done += bytesDone_[s].load();
    total += bytesTotal_[s].load();
  }
  // One column stays free: a line that fills the terminal wraps on many
  // terminals, and every redraw would then start a new line.
  size_t columns = static_cast<size_t>(std::max((sink_ ? 80 : TerminalWidth()) - 1, 1));
  std::string line;
  if (!crc || scanning) {
    line = FitColumns(Tr(clitext::kScanning) + FormatGrouped64(files), columns);
  } else {
    CrcLine parts;
    // The whole is known before a share shows; should a step still read
    // more than it announced, the share waits rather than falls.
    const int share = total > 0 ? static_cast<int>(std::min<int64_t>(done * 100 / total, 100)) : 100;
    parts.percentValue = std::max(share, shownPercent_);
    shownPercent_ = parts.percentValue;
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", parts.percentValue);
    double seconds = static_cast<double>(NowNs() - crcStartNs_.load()) / 1e9;
    int64_t rate = seconds > 0.05 ? static_cast<int64_t>(static_cast<double>(done) / seconds) : 0;
    parts.label = Tr(checking_.load() ? clitext::kComparingBytes : clitext::kReadingCrc);
    parts.percent = percent;
    parts.amounts = HumanBytes(done) + " / " + HumanBytes(total);
    parts.rate = HumanBytes(rate) + "/s";
    // The time left shows once the rate has had a second to settle.
    if (seconds >= 1.0 && rate > 0 && total > done)
      parts.left = TrFormat(clitext::kTimeLeft, {Duration((total - done) / rate + 1)});
    line = parts.Fit(columns);
  }
  if (sink_) {
    sink_(line);
    return;
  }
  line = "\r" + line + "\x1b[K";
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
