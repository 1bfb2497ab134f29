#include "CrcPass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CodePage.h"
#include "Digest.h"
#include "ReadingThreads.h"
#include "SafeOpen.h"

namespace {

// What reading one record's file gave; the record takes it on the thread
// that owns the list.
struct CrcOutcome {
  Rc result = Rc::kOk;  // kOk, kCrcUnreadable or kStopped
  uint16_t crc = 0;
  bool hasDigest = false;  // digest holds the content's digest (the list keeps digests)
  DigestBytes digest;
  bool changed = false;  // the file changed since the scan: size and mtime are its present ones
  int64_t size = 0;
  int64_t mtime = 0;
  bool hasIssue = false;
  ScanIssueKind issue = ScanIssueKind::kFileUnreadable;
  int error = 0;
};

// Opens the files of a CRC pass relative to their folder, so that each file
// costs one open, a status call on the descriptor and its reads. One reader
// per thread: it keeps the last folder open.
class CrcReader {
 public:
  explicit CrcReader(const ListFile& list) : list_(list) {
    std::string base = CodePage::InternalPathToNative(list.CurDir);
    baseFd_ = open(base.empty() ? "." : base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    baseError_ = baseFd_ < 0 ? errno : 0;
  }
  ~CrcReader() {
    if (folderFd_ >= 0 && folderFd_ != baseFd_) close(folderFd_);
    if (baseFd_ >= 0) close(baseFd_);
  }
  CrcReader(const CrcReader&) = delete;
  CrcReader& operator=(const CrcReader&) = delete;

  // Reads the record's file with engine; touches nothing but out.
  void Read(const FileData& record, CrcEngine& engine, CrcOutcome& out);

 private:
  // The open folder of the record, or -1 with folderError_ set.
  int FolderOf(const FileData& record);
  Rc ReadOpen(int fd, const FileIdentity* seen, CrcEngine& engine, CrcOutcome& out, int& error);

  const ListFile& list_;
  int baseFd_ = -1;
  int baseError_ = 0;
  int folderFd_ = -1;
  int folderError_ = 0;
  std::string folder_;  // internal folder text of folderFd_
  bool haveFolder_ = false;
  std::string native_;
};

int CrcReader::FolderOf(const FileData& record) {
  std::string_view folder = record.Folder();
  if (haveFolder_ && folder == folder_) return folderFd_;
  if (folderFd_ >= 0 && folderFd_ != baseFd_) close(folderFd_);
  folder_.assign(folder);
  haveFolder_ = true;
  folderFd_ = -1;
  folderError_ = baseError_;
  if (baseFd_ < 0) return -1;
  if (folder.empty()) return folderFd_ = baseFd_;
  native_.clear();
  CodePage::AppendInternalPathToNative(native_, folder);
  // A folder of the walk that is a symbolic link now was swapped after the
  // walk: what it leads to is no file the walk saw.
  folderFd_ = OpenFolderBeneath(baseFd_, native_);
  if (folderFd_ < 0) folderError_ = errno == ELOOP ? 0 : errno;
  return folderFd_;
}

void CrcReader::Read(const FileData& record, CrcEngine& engine, CrcOutcome& out) {
  out = CrcOutcome();
  out.size = record.size;
  out.mtime = record.mtime;
  int error = 0;
  int dirFd = FolderOf(record);
  if (dirFd < 0) {
    error = folderError_;
    out.result = Rc::kCrcUnreadable;
  } else {
    native_.clear();
    CodePage::AppendInternalToNative(native_, record.Name());
    CodePage::AppendInternalToNative(native_, record.Ext());
    // O_NONBLOCK keeps a FIFO put in a file's place from blocking the open.
    int fd = openat(dirFd, native_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      error = errno;
      out.result = Rc::kCrcUnreadable;
    } else {
      out.result = ReadOpen(fd, list_.IdentityOf(record), engine, out, error);
      close(fd);
    }
  }
  if (out.result == Rc::kCrcUnreadable) {
    out.hasIssue = true;
    out.issue = error == 0 ? ScanIssueKind::kFileChanged : ScanIssueKind::kFileUnreadable;
    out.error = error == -1 ? 0 : error;
  }
}

bool SameStatus(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ino == b.st_ino;
}

// Reads fd for the CRC. A file that changed since the scan gets the size
// and time it has now with the CRC of that content, so that size, time and
// CRC always describe one state of the file; a file that changes again,
// before or while it is read, keeps no CRC; so does another file put at the
// path since the walk saw the file seen (when known). Returns kOk,
// kStopped, or kCrcUnreadable with error := errno, -1 for a file that is no
// longer a regular file, or 0 for one that kept changing or was replaced.
Rc CrcReader::ReadOpen(int fd, const FileIdentity* seen, CrcEngine& engine, CrcOutcome& out, int& error) {
  bool changedOnce = false;
  for (;;) {
    struct stat before;
    if (fstat(fd, &before) != 0) {
      error = errno;
      return Rc::kCrcUnreadable;
    }
    if (!S_ISREG(before.st_mode)) {
      error = -1;
      return Rc::kCrcUnreadable;
    }
    if (seen && FileIdentity{before.st_dev, before.st_ino} != *seen) return error = 0, Rc::kCrcUnreadable;
    if (before.st_size != out.size || before.st_mtim.tv_sec != out.mtime) {
      if (changedOnce) return error = 0, Rc::kCrcUnreadable;
      changedOnce = out.changed = true;
      out.size = before.st_size;
      out.mtime = before.st_mtim.tv_sec;
    }
    if (before.st_size > CrcEngine::kBufferSize) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    uint16_t crc = 0;
    int64_t bytes = 0;
    Rc r = engine.DescriptorCRC(fd, before.st_size, crc, bytes, error);
    if (r != Rc::kOk) return r;
    // A file read by one call is taken as one state of it; a longer read
    // is checked again at its end.
    struct stat after = before;
    if (before.st_size >= CrcEngine::kBufferSize && fstat(fd, &after) != 0) {
      error = errno;
      return Rc::kCrcUnreadable;
    }
    if (bytes == before.st_size && SameStatus(before, after)) {
      out.crc = crc;
      if (engine.digest) {
        out.digest = engine.digest->Finish();
        out.hasDigest = true;
      }
      return Rc::kOk;
    }
    // Changed while it was read: once more from the start.
    if (changedOnce || lseek(fd, 0, SEEK_SET) != 0) return error = 0, Rc::kCrcUnreadable;
    changedOnce = true;
  }
}

// A digester for a reading thread's engine while the list keeps digests.
class DigestFor {
 public:
  DigestFor(const ListFile& list, CrcEngine& engine) : engine_(engine) {
    if (!list.digests.Any()) return;
    digester_ = std::make_unique<Digester>();
    digester_->Start(list.digests.kind);
    engine.digest = digester_.get();
  }
  ~DigestFor() { engine_.digest = nullptr; }
  DigestFor(const DigestFor&) = delete;
  DigestFor& operator=(const DigestFor&) = delete;

 private:
  CrcEngine& engine_;
  std::unique_ptr<Digester> digester_;
};

// The pass itself. Every thread, the calling one included, claims the next
// unread record and reads it into a slot of a ring; the calling thread
// alone hands the results to the records, the issues to the list and the
// progress calls to the callback, record by record in order, so a file
// being read by a helper still moves the progress chunk by chunk.
class CrcPassRun {
 public:
  CrcPassRun(ListFile& list, std::vector<FileData*> todo, const Progress& progress)
      : list_(list),
        todo_(std::move(todo)),
        progress_(progress),
        chunk_(std::clamp<int32_t>(list.crcEngine.chunkSize, 1, CrcEngine::kBufferSize)),
        slots_(new Slot[kWindow]) {}

  // kOk, kCrcUnreadable or kStopped.
  Rc Run(int threads);

 private:
  // A record's results may run this far ahead of the one handed over next.
  static constexpr size_t kWindow = 4096;
  enum : int { kFree, kBusy, kDone };

  struct Slot {
    std::atomic<int> state{kFree};
    std::atomic<int64_t> chunks{0};  // full chunks consumed so far
    std::atomic<int> tailCount{0};
    int32_t tails[2] = {};  // the short last chunk of each read (a changed file is read twice)
    CrcOutcome outcome;
    // Of the calling thread only: progress calls made for this slot.
    int64_t replayedChunks = 0;
    int replayedTails = 0;
  };

  // A reading thread's engine reports into the slot it reads for.
  struct Reader {
    CrcEngine* engine;
    Slot* slot = nullptr;
  };

  // The next record to read, or -1: windowFull tells whether one is left.
  int64_t Claim(bool& windowFull);
  void Read(size_t position, CrcReader& reader, Reader& context);
  void Record(const Reader& context);
  // Hands over every finished record in order and makes the progress calls
  // due; false when the callback asked to stop.
  bool Pump();
  bool Replay(Slot& slot);
  // One progress call for the record handed over next; false to stop.
  bool Announce();
  void Apply(FileData& record, const CrcOutcome& outcome);
  // The calling thread's part: reads too, and hands every result over.
  void ReadAndHandOver();
  void Helper();
  void WaitForMain();
  void WaitForHelpers();
  void Wake();

  ListFile& list_;
  const std::vector<FileData*> todo_;
  const Progress& progress_;
  const int32_t chunk_;
  std::unique_ptr<Slot[]> slots_;
  std::atomic<size_t> next_{0};
  std::atomic<size_t> handedOver_{0};
  size_t handed_ = 0;  // of the calling thread
  // The path of record pathOf_ as progress reports it (calling thread).
  std::string path_;
  size_t pathOf_ = SIZE_MAX;
  std::atomic<bool> stop_{false};
  bool stopped_ = false;  // the callback asked to stop
  Rc result_ = Rc::kOk;
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::exception_ptr failure_;
};

int64_t CrcPassRun::Claim(bool& windowFull) {
  size_t t = next_.load();
  for (;;) {
    windowFull = false;
    if (t >= todo_.size()) return -1;
    if (t >= handedOver_.load() + kWindow) {
      windowFull = true;
      return -1;
    }
    if (next_.compare_exchange_weak(t, t + 1)) return static_cast<int64_t>(t);
  }
}

void CrcPassRun::Record(const Reader& context) {
  Slot& slot = *context.slot;
  int32_t count = context.engine->readCount;
  if (count == chunk_) {
    slot.chunks.fetch_add(1, std::memory_order_release);
    return;
  }
  int tails = slot.tailCount.load(std::memory_order_relaxed);
  if (tails < 2) {
    slot.tails[tails] = count;
    slot.tailCount.store(tails + 1, std::memory_order_release);
  }
}

void CrcPassRun::Read(size_t position, CrcReader& reader, Reader& context) {
  Slot& slot = slots_[position % kWindow];
  slot.chunks.store(0, std::memory_order_relaxed);
  slot.tailCount.store(0, std::memory_order_relaxed);
  slot.replayedChunks = 0;
  slot.replayedTails = 0;
  slot.state.store(kBusy);
  context.slot = &slot;
  reader.Read(*todo_[position], *context.engine, slot.outcome);
  slot.state.store(kDone);
  Wake();
}

void CrcPassRun::Wake() {
  if (sleepers_.load() == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  changed_.notify_all();
}

bool CrcPassRun::Announce() {
  CrcEngine& engine = list_.crcEngine;
  if (!progress_) return true;
  if (pathOf_ != handed_) {
    const FileData& record = *todo_[handed_];
    path_.assign(record.Folder()).append(record.Name()).append(record.Ext());
    pathOf_ = handed_;
  }
  return progress_(ProgressEvent{ProgressPhase::kCrc, engine.passRead, engine.passTotal, path_}) == 0;
}

bool CrcPassRun::Replay(Slot& slot) {
  for (int64_t chunks = slot.chunks.load(std::memory_order_acquire); slot.replayedChunks < chunks;) {
    ++slot.replayedChunks;
    list_.crcEngine.readCount = chunk_;
    list_.crcEngine.passRead += chunk_;
    if (!Announce()) return false;
  }
  for (int tails = slot.tailCount.load(std::memory_order_acquire); slot.replayedTails < tails;) {
    list_.crcEngine.readCount = slot.tails[slot.replayedTails++];
    list_.crcEngine.passRead += list_.crcEngine.readCount;
    if (!Announce()) return false;
  }
  return true;
}

void CrcPassRun::Apply(FileData& record, const CrcOutcome& outcome) {
  if (outcome.changed) {
    record.size = outcome.size;
    record.mtime = outcome.mtime;
  }
  if (outcome.result == Rc::kOk) {
    record.crc = outcome.crc;
    record.SetValid(field::kCrc);
    if (outcome.hasDigest) list_.digests.Set(record.serial, outcome.digest.data());
    return;
  }
  list_.digests.Clear(record.serial);
  list_.validFields &= ~field::kCrc;
  if (outcome.result == Rc::kCrcUnreadable) result_ = Rc::kCrcUnreadable;
  if (outcome.hasIssue) {
    std::string path(record.Folder());
    path.append(record.Name()).append(record.Ext());
    list_.scanIssues.push_back(ScanIssue{outcome.issue, std::move(path), outcome.error});
  }
}

bool CrcPassRun::Pump() {
  const size_t start = handed_;
  while (!stopped_ && handed_ < todo_.size()) {
    Slot& slot = slots_[handed_ % kWindow];
    int state = slot.state.load();
    if (state == kFree) break;
    // Every chunk of a finished read was counted before its state said so.
    if (!Replay(slot)) {
      stopped_ = true;
      break;
    }
    if (state != kDone) break;
    if (slot.outcome.result == Rc::kStopped) {
      stopped_ = true;
      break;
    }
    Apply(*todo_[handed_], slot.outcome);
    slot.state.store(kFree);
    handedOver_.store(++handed_);
  }
  if (stopped_) stop_.store(true);
  if (handed_ != start || stopped_) Wake();
  return !stopped_;
}

void CrcPassRun::WaitForHelpers() {
  // Helpers wake the calling thread when a read ends; the timeout keeps the
  // progress of one long read by a helper moving.
  std::unique_lock<std::mutex> lock(mutex_);
  ++sleepers_;
  Slot& slot = slots_[handed_ % kWindow];
  changed_.wait_for(lock, std::chrono::milliseconds(10), [&] { return slot.state.load() == kDone; });
  --sleepers_;
}

void CrcPassRun::WaitForMain() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++sleepers_;
  changed_.wait_for(lock, std::chrono::milliseconds(10),
                    [&] { return stop_.load() || next_.load() < handedOver_.load() + kWindow; });
  --sleepers_;
}

void CrcPassRun::Helper() {
  try {
    CrcEngine engine;
    engine.chunkSize = chunk_;
    DigestFor digest(list_, engine);
    Reader context{&engine};
    engine.progress = [this, &context](const ProgressEvent&) {
      Record(context);
      return stop_.load(std::memory_order_relaxed) ? 1 : 0;
    };
    CrcReader reader(list_);
    while (!stop_.load()) {
      bool windowFull = false;
      int64_t t = Claim(windowFull);
      if (t >= 0) {
        Read(static_cast<size_t>(t), reader, context);
      } else if (windowFull) {
        WaitForMain();
      } else {
        return;
      }
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    stop_.store(true);
  }
}

void CrcPassRun::ReadAndHandOver() {
  CrcEngine& engine = list_.crcEngine;
  Reader context{&engine};
  // The list's engine gets the caller's callback back however this ends:
  // the pass's own one refers to this frame.
  struct Restore {
    CrcEngine& engine;
    const Progress& progress;
    ~Restore() { engine.progress = progress; }
  } restore{engine, progress_};
  DigestFor digest(list_, engine);
  engine.progress = [this, &context](const ProgressEvent&) {
    Record(context);
    return Pump() ? 0 : 1;
  };
  CrcReader reader(list_);
  while (Pump() && handed_ < todo_.size() && !stop_.load()) {
    bool windowFull = false;
    int64_t t = Claim(windowFull);
    if (t >= 0)
      Read(static_cast<size_t>(t), reader, context);
    else
      WaitForHelpers();
  }
}

Rc CrcPassRun::Run(int threads) {
  const size_t helpers = std::min(static_cast<size_t>(std::max(threads, 1) - 1), todo_.size() / 2);
  {
    std::vector<std::thread> running;
    // Joins the helpers however the calling thread leaves.
    struct Joiner {
      CrcPassRun& pass;
      std::vector<std::thread>& threads;
      ~Joiner() {
        pass.stop_.store(true);
        pass.Wake();
        for (std::thread& t : threads) t.join();
      }
    } joiner{*this, running};
    for (size_t i = 0; i < helpers; ++i) running.emplace_back([this] { Helper(); });
    ReadAndHandOver();
  }
  if (failure_) std::rethrow_exception(failure_);
  if (stopped_ || handed_ < todo_.size()) return Rc::kStopped;
  return result_;
}

}  // namespace

Rc ListFile::CrcPass(const Progress& progress) {
  return CrcPassWhere(*this, nullptr, progress);
}

Rc CrcPassWhere(ListFile& list, const std::function<bool(const FileData&)>& wanted, const Progress& progress) {
  list.validFields |= field::kCrc;
  std::vector<FileData*> todo;
  list.crcEngine.passRead = list.crcEngine.passTotal = 0;
  for (int i = 0; i < list.NowN; ++i) {
    FileData* record = list.views[View::kAsRead][i];
    if (wanted && !wanted(*record)) continue;
    todo.push_back(record);
    list.crcEngine.passTotal += record->size;
  }
  CrcPassRun pass(list, std::move(todo), progress);
  Rc r = pass.Run(ReadingThreads());
  if (r == Rc::kStopped) list.validFields &= ~field::kCrc;
  return r;
}

Rc CrcPassMissing(ListFile& list, const Progress& progress) {
  return CrcPassWhere(
      list, [](const FileData& f) { return (f.validFields & field::kCrc) == 0; }, progress);
}
