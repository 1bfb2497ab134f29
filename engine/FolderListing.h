// A folder's entries with their status, and helper threads that list the
// folders of a walk ahead of it. The walk stays on one thread and in one
// order (records, issues and progress calls as a walk alone makes them);
// what the helpers take over are the system calls, which on a warm cache
// are most of a walk's time.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ScanIssue.h"

// What a walk needs of an entry's status (links not followed): a fifth of
// a struct stat, for folders of millions of entries.
struct EntryStatus {
  mode_t mode;
  dev_t device;
  ino_t inode;
  off_t size;
  time_t mtime;  // seconds

  // A regular file of the listing whose status is left to its reading.
  bool Unstated() const { return size < 0; }

  void Take(const struct stat& st) {
    mode = st.st_mode;
    device = st.st_dev;
    inode = st.st_ino;
    size = st.st_size;
    mtime = st.st_mtim.tv_sec;
  }
  // A struct stat with these fields and zero elsewhere.
  struct stat AsStat() const {
    struct stat st = {};
    st.st_mode = mode;
    st.st_dev = device;
    st.st_ino = inode;
    st.st_size = size;
    st.st_mtim.tv_sec = mtime;
    return st;
  }
};

struct FolderListing {
  std::string names;              // every entry's name ended by a zero byte, in the order listed
  std::vector<uint32_t> offsets;  // where each name starts in names
  std::vector<EntryStatus> status;
  std::vector<char> ok;  // 0 for "." and "..", and for an entry gone since the listing
  int error = 0;         // errno of a listing that ended early, else 0
  dev_t device = 0;      // of the folder listed
  ino_t inode = 0;
  bool offered = false;  // the folders below it were offered to the helpers when it was listed

  size_t Size() const { return offsets.size(); }
  const char* Name(size_t i) const { return names.data() + offsets[i]; }
};

// Lists the folder open at fd (which stays open) with the status of every
// entry (links not followed). With regularUnstated, an entry the listing
// itself names a regular file gets no status call: its status holds that
// kind, the folder's device (out.device, set before), the listed inode and
// size -1 (unknown); only for a file system whose listings show the inodes
// its files have (ListsStatedInodes). Checks stop between blocks of entries; false when it
// asked to stop.
bool ListFolder(int fd, FolderListing& out, const std::atomic<bool>* stop = nullptr, bool regularUnstated = false);

// Whether a walk with these options leaves out the entry (a file or folder
// named entry in the folder nativeRelative, "" or ending in '/').
bool ExcludedEntry(const ScanOptions& options, const std::string& nativeRelative, const char* entry, bool isFolder);

// The folders of one walk, listed ahead by helper threads.
class FolderPrefetcher {
 public:
  using Chain = std::vector<std::pair<dev_t, ino_t>>;

  // baseFd (kept open by the caller for the life of this object) is the
  // walk's base folder on baseDevice; helpers 0 lists nothing ahead.
  // regularUnstated: folders on baseDevice are listed so (ListFolder).
  FolderPrefetcher(int baseFd, dev_t baseDevice, const ScanOptions& options, int helpers, bool regularUnstated = false);
  ~FolderPrefetcher();
  FolderPrefetcher(const FolderPrefetcher&) = delete;
  FolderPrefetcher& operator=(const FolderPrefetcher&) = delete;

  // The listing of the folder the walk has entered: at nativeRelative ("" or
  // ending in '/'), open at fd, with the status st and chain the device and
  // inode of every folder from the base down to it (itself included). Read
  // ahead by a helper when one did, else listed now; either way the
  // folders below it the walk will enter are offered to the helpers.
  std::unique_ptr<FolderListing> Take(const std::string& nativeRelative, int fd, const struct stat& st,
                                      const Chain& chain);

 private:
  enum class State { kListing, kDone, kTaken };
  struct Slot {
    State state;
    std::unique_ptr<FolderListing> listing;
  };
  struct Work {
    std::string nativeRelative;
    Chain chain;  // down to the folder's parent
    int fd;       // the folder opened by the helper that found it, or -1
  };

  // Queues the folders below a listed one that a walk would enter; a
  // helper (dirFd >= 0) opens them at once, while few are open. False when
  // folders are not listed ahead (now).
  bool Offer(const std::string& nativeRelative, const FolderListing& listing, const Chain& chain, int dirFd);
  // Wakes whoever waits (nobody usually: no call then). Under mutex_.
  void WakeLocked();
  void Helper();
  // Lists one queued folder; false when it could not be opened.
  bool ListAhead(const Work& work, FolderListing& out);

  const int baseFd_;
  const dev_t baseDevice_;
  const bool regularUnstated_;
  const ScanOptions& options_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Work> stack_;  // the next folder to list ahead is at the back
  std::unordered_map<std::string, Slot> slots_;
  size_t waitingEntries_ = 0;  // entries of listings done and not yet taken
  size_t queuedFds_ = 0;       // open folders in stack_
  size_t takenFolders_ = 0;    // of the walk's thread: folders taken so far, and their entries
  size_t takenEntries_ = 0;
  std::atomic<bool> offering_{false};  // whether folders are big enough on average to list ahead
  int sleepers_ = 0;
  std::atomic<bool> stop_{false};
  const int helperCount_;
  std::vector<std::thread> helpers_;  // started by the walk's thread at the first offer
};
