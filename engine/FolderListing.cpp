#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Entries of listings done and not yet taken by the walk, at most: the
// helpers wait beyond it, so a walk far behind does not hold a whole tree.
constexpr size_t kMaxWaitingEntries = size_t{1} << 18;
// Queued folders a helper opened when it found them (one name to open
// instead of the whole path); beyond it, they are opened by path.
constexpr size_t kMaxQueuedFds = 256;
// Entries per folder (dots included) from which listing ahead pays.
constexpr size_t kWorthOffering = 16;

bool IsDots(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Opens the folder at nativeRelative below baseFd one name at a time, never
// through a symbolic link, as the walk reached it.
int OpenBelow(int baseFd, const std::string& nativeRelative) {
  int fd = -1;
  std::string name;
  for (size_t start = 0; start < nativeRelative.size();) {
    size_t end = nativeRelative.find('/', start);
    if (end == std::string::npos) end = nativeRelative.size();
    name.assign(nativeRelative, start, end - start);
    int next = openat(fd < 0 ? baseFd : fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) close(fd);
    if (next < 0) return -1;
    fd = next;
    start = end + 1;
  }
  return fd;
}

}  // namespace

bool ListFolder(int fd, FolderListing& out, const std::atomic<bool>* stop, bool regularUnstated) {
  constexpr size_t kBlock = 65536;
  std::unique_ptr<char[]> buffer(new char[kBlock]);
  for (;;) {
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    ssize_t n = getdents64(fd, buffer.get(), kBlock);
    if (n <= 0) {
      out.error = n < 0 ? errno : 0;
      return true;
    }
    for (size_t next = 0; next < static_cast<size_t>(n);) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.get() + next);
      next += entry->d_reclen;
      out.offsets.push_back(static_cast<uint32_t>(out.names.size()));
      out.names.append(entry->d_name).push_back('\0');
      if (regularUnstated && entry->d_type == DT_REG) {
        out.status.push_back(EntryStatus{S_IFREG, out.device, static_cast<ino_t>(entry->d_ino), -1, 0});
        out.ok.push_back(true);
        continue;
      }
      struct stat st;
      bool ok = !IsDots(entry->d_name) && fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
      out.status.emplace_back();
      if (ok) out.status.back().Take(st);
      out.ok.push_back(ok);
    }
  }
}

bool ExcludedEntry(const ScanOptions& options, const std::string& nativeRelative, const char* entry, bool isFolder) {
  return options.excludes.Excludes(nativeRelative, entry, isFolder);
}

FolderPrefetcher::FolderPrefetcher(int baseFd, dev_t baseDevice, const ScanOptions& options, int helpers,
                                   bool regularUnstated)
    : baseFd_(baseFd),
      baseDevice_(baseDevice),
      regularUnstated_(regularUnstated),
      options_(options),
      helperCount_(helpers) {}

FolderPrefetcher::~FolderPrefetcher() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_.store(true);
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
  for (const Work& work : stack_)
    if (work.fd >= 0) close(work.fd);
}

void FolderPrefetcher::WakeLocked() {
  if (sleepers_ > 0) changed_.notify_all();
}

bool FolderPrefetcher::Offer(const std::string& nativeRelative, const FolderListing& listing, const Chain& chain,
                             int dirFd) {
  if (helperCount_ == 0 || !offering_.load()) return false;
  std::vector<size_t> found;
  for (size_t i = 0; i < listing.Size(); ++i) {
    const EntryStatus& st = listing.status[i];
    if (!listing.ok[i] || !S_ISDIR(st.mode)) continue;
    if (options_.oneFileSystem && st.device != baseDevice_) continue;
    if (!options_.excludes.empty() && ExcludedEntry(options_, nativeRelative, listing.Name(i), true)) continue;
    if (std::find(chain.begin(), chain.end(), std::make_pair(st.device, st.inode)) != chain.end()) continue;
    found.push_back(i);
  }
  if (found.empty()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  // The walk enters them first to last: the first is listed first.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const char* name = listing.Name(*it);
    int fd = -1;
    if (dirFd >= 0 && queuedFds_ < kMaxQueuedFds) {
      fd = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) ++queuedFds_;
    }
    stack_.push_back(Work{nativeRelative + name + "/", chain, fd});
  }
  WakeLocked();
  // The helpers start with the first folders to list ahead (a walk of small
  // folders never starts them). Only the walk's thread gets here first.
  if (helpers_.empty())
    for (int i = 0; i < helperCount_; ++i) helpers_.emplace_back([this] { Helper(); });
  return true;
}

std::unique_ptr<FolderListing> FolderPrefetcher::Take(const std::string& nativeRelative, int fd, const struct stat& st,
                                                      const Chain& chain) {
  std::unique_ptr<FolderListing> listing;
  bool offered = false;
  if (helperCount_ > 0) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = slots_.find(nativeRelative);
    if (it != slots_.end() && it->second.state == State::kListing) {
      // Waited for rather than listed twice: helpers run only where folders
      // are big enough on average that a wait costs less than a listing.
      ++sleepers_;
      changed_.wait(lock, [&] {
        it = slots_.find(nativeRelative);
        return it == slots_.end() || it->second.state != State::kListing;
      });
      --sleepers_;
    }
    if (it == slots_.end()) {
      // Not listed yet: listed here, and no helper starts it any more.
      slots_.emplace(nativeRelative, Slot{State::kTaken, nullptr});
    } else if (it->second.state == State::kDone) {
      listing = std::move(it->second.listing);
      waitingEntries_ -= listing->Size();
      slots_.erase(it);
      WakeLocked();
      lock.unlock();
      // Listed ahead, but the folder here is another one (replaced since).
      if (listing->device != st.st_dev || listing->inode != st.st_ino) listing.reset();
      // The helper offered the folders below it: offered again, they
      // would be listed twice.
      offered = listing && listing->offered;
    }
  }
  if (!listing) {
    listing = std::make_unique<FolderListing>();
    listing->device = st.st_dev;
    listing->inode = st.st_ino;
    ListFolder(fd, *listing, nullptr, regularUnstated_ && st.st_dev == baseDevice_);
  }
  // Folders of a few entries each list faster than they are handed over:
  // the helpers come in where the folders are bigger on average.
  ++takenFolders_;
  takenEntries_ += listing->Size();
  offering_.store(takenEntries_ >= kWorthOffering * takenFolders_);
  if (!offered) Offer(nativeRelative, *listing, chain, -1);
  return listing;
}

bool FolderPrefetcher::ListAhead(const Work& work, FolderListing& out) {
  int fd = work.fd >= 0 ? work.fd : OpenBelow(baseFd_, work.nativeRelative);
  if (fd < 0) return false;
  struct stat st;
  bool listed = fstat(fd, &st) == 0;
  if (listed) {
    out.device = st.st_dev;
    out.inode = st.st_ino;
    listed = ListFolder(fd, out, &stop_, regularUnstated_ && st.st_dev == baseDevice_);
  }
  if (listed) {
    Chain chain = work.chain;
    chain.emplace_back(st.st_dev, st.st_ino);
    out.offered = Offer(work.nativeRelative, out, chain, fd);
  }
  close(fd);
  return listed;
}

void FolderPrefetcher::Helper() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++sleepers_;
    changed_.wait(lock, [this] { return stop_.load() || (!stack_.empty() && waitingEntries_ < kMaxWaitingEntries); });
    --sleepers_;
    if (stop_.load()) return;
    Work work = std::move(stack_.back());
    stack_.pop_back();
    if (work.fd >= 0) --queuedFds_;
    auto [it, added] = slots_.try_emplace(work.nativeRelative, Slot{State::kListing, nullptr});
    if (!added) {
      // The walk got there first and listed it itself.
      if (it->second.state == State::kTaken) slots_.erase(it);
      if (work.fd >= 0) close(work.fd);
      continue;
    }
    lock.unlock();
    auto listing = std::make_unique<FolderListing>();
    bool listed = false;
    try {
      listed = ListAhead(work, *listing);
    } catch (...) {
      listed = false;  // out of memory: the walk lists it itself
    }
    lock.lock();
    it = slots_.find(work.nativeRelative);
    if (it->second.state == State::kTaken) {
      slots_.erase(it);  // the walk listed it meanwhile
    } else if (listed) {
      waitingEntries_ += listing->Size();
      it->second = Slot{State::kDone, std::move(listing)};
    } else {
      slots_.erase(it);
    }
    WakeLocked();
  }
}
