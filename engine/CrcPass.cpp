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
#include <cstring>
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
  // The record had no status of the walk (ScanOptions::statusFromRead): size,
  // mtime and identity are the file's, taken here.
  bool statusTaken = false;
  int64_t size = 0;
  int64_t mtime = 0;
  FileIdentity identity;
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
  // Opens the record's file for reading, or returns -1 with error := errno
  // (0 for a folder on the way that is no folder any more).
  int Open(const FileData& record, int& error);
  const ListFile& List() const { return list_; }

 private:
  // The open folder of the record, or -1 with folderError_ set.
  int FolderOf(const FileData& record);
  Rc ReadOpen(int fd, const FileIdentity* seen, bool unstated, CrcEngine& engine, CrcOutcome& out, int& error);
  // Whether the name Open opened last names, as it stands, the regular file
  // of status st (no link followed).
  bool NamesFile(const struct stat& st);
  // The status of what the name Open tried last names now (no link
  // followed), for a record without one whose file could not be opened.
  void TakeStatusByName(CrcOutcome& out);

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

int CrcReader::Open(const FileData& record, int& error) {
  int dirFd = FolderOf(record);
  if (dirFd < 0) {
    error = folderError_;
    return -1;
  }
  native_.clear();
  CodePage::AppendInternalToNative(native_, record.Name());
  CodePage::AppendInternalToNative(native_, record.Ext());
  // O_NONBLOCK keeps a FIFO put in a file's place from blocking the open.
  int fd = openat(dirFd, native_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) error = errno;
  return fd;
}

// Whether a record of the walk waits for the pass to take its status.
bool Unstated(const ListFile& list, const FileData& record) {
  return !(record.validFields & field::kSize) && list.IdentityOf(record);
}

bool CrcReader::NamesFile(const struct stat& st) {
  struct stat named;
  return folderFd_ >= 0 && fstatat(folderFd_, native_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(named.st_mode) && named.st_dev == st.st_dev && named.st_ino == st.st_ino;
}

void CrcReader::TakeStatusByName(CrcOutcome& out) {
  struct stat st;
  if (folderFd_ < 0 || fstatat(folderFd_, native_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  out.statusTaken = true;
  out.size = st.st_size;
  out.mtime = st.st_mtim.tv_sec;
  out.identity = FileIdentity{st.st_dev, st.st_ino};
}

void CrcReader::Read(const FileData& record, CrcEngine& engine, CrcOutcome& out) {
  out = CrcOutcome();
  out.size = record.size;
  out.mtime = record.mtime;
  const bool unstated = Unstated(list_, record);
  int error = 0;
  int fd = Open(record, error);
  if (fd < 0) {
    out.result = Rc::kCrcUnreadable;
    // The list keeps the size and time of a file it cannot read, as the
    // walk would have given them.
    if (unstated) TakeStatusByName(out);
  } else {
    out.result = ReadOpen(fd, list_.IdentityOf(record), unstated, engine, out, error);
    close(fd);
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
// path since the walk saw the file seen (when known). unstated: the walk
// took no status (seen holds the folder's device and the listed inode);
// size, time and identity are taken here. Returns kOk, kStopped, or
// kCrcUnreadable with error := errno, -1 for a file that is no longer a
// regular file, or 0 for one that kept changing or was replaced.
Rc CrcReader::ReadOpen(int fd, const FileIdentity* seen, bool unstated, CrcEngine& engine, CrcOutcome& out,
                       int& error) {
  bool changedOnce = false;
  for (;;) {
    struct stat before;
    if (fstat(fd, &before) != 0) {
      error = errno;
      return Rc::kCrcUnreadable;
    }
    const FileIdentity identity{before.st_dev, before.st_ino};
    // The record keeps this status whatever follows, as it kept the walk's.
    if (unstated && !out.statusTaken) {
      out.statusTaken = true;
      out.size = before.st_size;
      out.mtime = before.st_mtim.tv_sec;
      out.identity = identity;
    }
    if (!S_ISREG(before.st_mode)) {
      error = -1;
      return Rc::kCrcUnreadable;
    }
    // Another file than the walk saw: replaced since. Unstated, a file on
    // another device than its folder may be mounted over the listed one: it
    // counts when the name names it as it stands.
    if (seen && identity != *seen && (!unstated || identity.device == seen->device || !NamesFile(before)))
      return error = 0, Rc::kCrcUnreadable;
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

// Whether fd is the regular file the walk saw at the record's path (seen,
// when known) with the recorded size and time; st receives its status.
bool AsWalked(int fd, const FileData& record, const FileIdentity* seen, struct stat& st) {
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!seen || FileIdentity{st.st_dev, st.st_ino} == *seen) &&
         st.st_size == record.size && st.st_mtim.tv_sec == record.mtime;
}

// Reads want bytes, fewer only at the end of the file; -1 on an error.
ssize_t ReadFull(int fd, unsigned char* buffer, size_t want) {
  size_t got = 0;
  while (got < want) {
    ssize_t n = read(fd, buffer + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// A reading thread's readers: of the list, and of the lower list of pairs
// with the buffers of the pairs' second files.
struct Readers {
  Readers(const ListFile& list, const ListFile* lowerList)
      : upper(list),
        lower(lowerList ? std::make_unique<CrcReader>(*lowerList) : nullptr),
        first(lowerList ? new unsigned char[CrcEngine::kBufferSize] : nullptr),
        second(lowerList ? new unsigned char[CrcEngine::kBufferSize] : nullptr) {}
  CrcReader upper;
  std::unique_ptr<CrcReader> lower;
  std::unique_ptr<unsigned char[]> first, second;
};

// Reads two open files of size bytes in step, block by block: their CRCs
// and whether their bytes are the same. Progress calls as the engine makes
// them for the first file (one per chunk, one for the last short one).
// kOk, kStopped, or kCrcUnreadable when a read fails or comes short.
Rc ReadInStep(int fdF, int fdG, int64_t size, CrcEngine& engine, Readers& readers, uint16_t& crcF, uint16_t& crcG,
              bool& same) {
  const int64_t chunk = std::clamp<int32_t>(engine.chunkSize, 1, CrcEngine::kBufferSize);
  const int64_t block = CrcEngine::kBufferSize;
  crcF = crcG = 0xFFFF;
  same = true;
  int64_t done = 0, pending = 0;
  for (int64_t offset = 0; offset < size;) {
    const size_t want = static_cast<size_t>(std::min(block, size - offset));
    if (ReadFull(fdF, readers.first.get(), want) != static_cast<ssize_t>(want) ||
        ReadFull(fdG, readers.second.get(), want) != static_cast<ssize_t>(want))
      return Rc::kCrcUnreadable;
    crcF = CrcEngine::Update(crcF, readers.first.get(), want);
    crcG = CrcEngine::Update(crcG, readers.second.get(), want);
    same = same && std::memcmp(readers.first.get(), readers.second.get(), want) == 0;
    offset += static_cast<int64_t>(want);
    for (pending += static_cast<int64_t>(want); pending >= chunk; pending -= chunk) {
      done += chunk;
      engine.readCount = static_cast<int32_t>(chunk);
      if (Report(engine.progress, ProgressPhase::kCrc, done, size) != 0) return Rc::kStopped;
    }
  }
  engine.readCount = static_cast<int32_t>(pending);
  done += pending;
  return Report(engine.progress, ProgressPhase::kCrc, done, size) != 0 ? Rc::kStopped : Rc::kOk;
}

// Reads the files of a pair of equal size in step, each once: their CRCs
// and whether their bytes are the same (same := 1 or 0). Whatever keeps
// that from working (a file changed since the walk, replaced, unreadable)
// has each file read as a pass over its list alone reads it, same := -1.
void ReadPair(const FileData& f, const FileData& g, Readers& readers, CrcEngine& engine, CrcOutcome& outF,
              CrcOutcome& outG, int8_t& same) {
  same = -1;
  int errorF = 0, errorG = 0;
  int fdF = readers.upper.Open(f, errorF);
  int fdG = fdF >= 0 ? readers.lower->Open(g, errorG) : -1;
  struct stat before[2];
  if (fdG >= 0 && f.size == g.size && AsWalked(fdF, f, readers.upper.List().IdentityOf(f), before[0]) &&
      AsWalked(fdG, g, readers.lower->List().IdentityOf(g), before[1])) {
    if (f.size > CrcEngine::kBufferSize) {
      posix_fadvise(fdF, 0, 0, POSIX_FADV_SEQUENTIAL);
      posix_fadvise(fdG, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    uint16_t crcF = 0, crcG = 0;
    bool alike = false;
    Rc r = ReadInStep(fdF, fdG, f.size, engine, readers, crcF, crcG, alike);
    // A file read by one call is taken as one state of it, as the pass over
    // one list takes it; a longer read is checked again at its end.
    bool whole = r == Rc::kOk;
    if (whole && f.size >= CrcEngine::kBufferSize) {
      struct stat after[2];
      whole = fstat(fdF, &after[0]) == 0 && fstat(fdG, &after[1]) == 0 && SameStatus(before[0], after[0]) &&
              SameStatus(before[1], after[1]);
    }
    close(fdF);
    close(fdG);
    if (r == Rc::kStopped || whole) {
      outF = CrcOutcome();
      outF.result = r;
      outF.size = f.size;
      outF.mtime = f.mtime;
      outF.crc = crcF;
      outG = outF;
      outG.crc = crcG;
      if (whole) same = alike ? 1 : 0;
      return;
    }
  } else {
    if (fdF >= 0) close(fdF);
    if (fdG >= 0) close(fdG);
  }
  readers.upper.Read(f, engine, outF);
  if (outF.result != Rc::kStopped) readers.lower->Read(g, engine, outG);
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
  // pairs, when given: todo holds their upper files, of list, and each one is
  // read with its lower file, of lower.
  CrcPassRun(ListFile& list, std::vector<FileData*> todo, const Progress& progress, ListFile* lower = nullptr,
             std::vector<PairedFiles>* pairs = nullptr)
      : list_(list),
        lower_(lower),
        pairs_(pairs),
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
    CrcOutcome lowerOutcome;  // of the lower file of a pair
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
  void Read(size_t position, Readers& readers, Reader& context);
  void Record(const Reader& context);
  // Hands over every finished record in order and makes the progress calls
  // due; false when the callback asked to stop.
  bool Pump();
  bool Replay(Slot& slot);
  // One progress call for the record handed over next; false to stop.
  bool Announce();
  void Apply(ListFile& list, FileData& record, const CrcOutcome& outcome);
  // The calling thread's part: reads too, and hands every result over.
  void ReadAndHandOver();
  void Helper();
  void WaitForMain();
  void WaitForHelpers();
  void Wake();

  ListFile& list_;
  ListFile* const lower_;
  std::vector<PairedFiles>* const pairs_;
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

void CrcPassRun::Read(size_t position, Readers& readers, Reader& context) {
  Slot& slot = slots_[position % kWindow];
  slot.chunks.store(0, std::memory_order_relaxed);
  slot.tailCount.store(0, std::memory_order_relaxed);
  slot.replayedChunks = 0;
  slot.replayedTails = 0;
  slot.state.store(kBusy);
  context.slot = &slot;
  if (pairs_) {
    PairedFiles& pair = (*pairs_)[position];
    ReadPair(*pair.upper, *pair.lower, readers, *context.engine, slot.outcome, slot.lowerOutcome, pair.same);
  } else {
    readers.upper.Read(*todo_[position], *context.engine, slot.outcome);
  }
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

void CrcPassRun::Apply(ListFile& list, FileData& record, const CrcOutcome& outcome) {
  if (outcome.statusTaken) {
    record.SetValid(field::kSize | field::kTime);
    list.identities[static_cast<size_t>(record.serial) - 1] = outcome.identity;
  } else if (Unstated(list, record)) {
    list.validFields &= ~(field::kSize | field::kTime);  // gone before it was read
  }
  if (outcome.changed || outcome.statusTaken) {
    record.size = outcome.size;
    record.mtime = outcome.mtime;
  }
  if (outcome.result == Rc::kOk) {
    record.crc = outcome.crc;
    record.SetValid(field::kCrc);
    if (outcome.hasDigest) list.digests.Set(record.serial, outcome.digest.data());
    return;
  }
  list.digests.Clear(record.serial);
  list.validFields &= ~field::kCrc;
  if (outcome.result == Rc::kCrcUnreadable) result_ = Rc::kCrcUnreadable;
  if (outcome.hasIssue) {
    std::string path(record.Folder());
    path.append(record.Name()).append(record.Ext());
    list.scanIssues.push_back(ScanIssue{outcome.issue, std::move(path), outcome.error});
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
    Apply(list_, *todo_[handed_], slot.outcome);
    if (pairs_) Apply(*lower_, *(*pairs_)[handed_].lower, slot.lowerOutcome);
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
    Readers readers(list_, lower_);
    while (!stop_.load()) {
      bool windowFull = false;
      int64_t t = Claim(windowFull);
      if (t >= 0) {
        Read(static_cast<size_t>(t), readers, context);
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
  Readers readers(list_, lower_);
  while (Pump() && handed_ < todo_.size() && !stop_.load()) {
    bool windowFull = false;
    int64_t t = Claim(windowFull);
    if (t >= 0)
      Read(static_cast<size_t>(t), readers, context);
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

Rc CrcPassPaired(ListFile& upper, ListFile& lower, std::vector<PairedFiles>& pairs, const Progress& progress) {
  upper.validFields |= field::kCrc;
  lower.validFields |= field::kCrc;
  std::vector<FileData*> todo;
  todo.reserve(pairs.size());
  upper.crcEngine.passRead = upper.crcEngine.passTotal = 0;
  for (PairedFiles& pair : pairs) {
    pair.same = -1;
    todo.push_back(pair.upper);
    upper.crcEngine.passTotal += pair.upper->size;
  }
  CrcPassRun pass(upper, std::move(todo), progress, &lower, &pairs);
  Rc r = pass.Run(ReadingThreads());
  if (r == Rc::kStopped) {
    upper.validFields &= ~field::kCrc;
    lower.validFields &= ~field::kCrc;
  }
  return r;
}
