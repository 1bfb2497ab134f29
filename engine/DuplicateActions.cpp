/*
 * Carries out a DuplicatePlan member by member. Actor opens each root folder once as an O_PATH
 * descriptor, and Run walks every group from index 1, leaving index 0, the kept file. For each
 * member, Act locates the kept file and the member beneath their roots without following links,
 * checks both against the plan's identity, size and time, and for link or removal compares the
 * bytes again. Unless it is a dry run, Act then hands the member to Trash, Link, Dedupe or Remove,
 * which check the name again (StillSame or OpenLocated) just before changing anything. Each
 * outcome passes through Skip or sets done, and Count adds it to the summary and reports it to
 * calls.done.
 */
#include "DuplicateActions.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>

#include "SafeOpen.h"
#include "VerifyProgress.h"

namespace {

// The kernels that dedupe cap one call's range (btrfs at 16 MiB).
constexpr int64_t kDedupeChunk = int64_t{16} << 20;

// A name of the plan found again: its folder opened beneath the root
// without following a link, and the status of the name itself.
struct Located {
  // Owned here and closed by the destructor; -1 until Locate opens the member's folder, which is
  // why copying is deleted.
  int dirFd = -1;
  std::string name;
  // Status of the name itself with links not followed; filled only when Locate returns true.
  struct stat st {};
  // The errno of the step that failed, or ENOENT when the root folder never opened.
  int error = 0;

  Located() = default;
  Located(const Located&) = delete;
  Located& operator=(const Located&) = delete;
  ~Located() {
    if (dirFd >= 0) close(dirFd);
  }
};

// Splits at the last slash: "a/b/c.txt" gives folder "a/b" and name "c.txt", while "c.txt" gives
// an empty folder and the whole string as name. The name is set even on failure so that callers
// can report it.
bool Locate(int rootFd, const std::string& relative, Located& at) {
  size_t slash = relative.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash);
  at.name = relative.substr(slash == std::string::npos ? 0 : slash + 1);
  if (rootFd < 0) {
    at.error = ENOENT;
    return false;
  }
  at.dirFd = OpenFolderBeneath(rootFd, folder);
  if (at.dirFd < 0 || fstatat(at.dirFd, at.name.c_str(), &at.st, AT_SYMLINK_NOFOLLOW) != 0) {
    at.error = errno;
    return false;
  }
  return true;
}

FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{st.st_dev, st.st_ino};
}

// Whether the name still is the file the search verified.
SkipReason Check(const Located& at, const PlanMember& m) {
  // A link is reported before the regular-file test, which would otherwise call it kChanged.
  // Identity counts only when the plan knows it, and time is compared in whole seconds because the
  // record holds seconds.
  if (S_ISLNK(at.st.st_mode)) return SkipReason::kSymbolicLink;
  if (!S_ISREG(at.st.st_mode)) return SkipReason::kChanged;
  if (m.identityKnown && !(IdentityOf(at.st) == m.identity)) return SkipReason::kChanged;
  if (at.st.st_size != m.record->size || at.st.st_mtim.tv_sec != m.record->mtime) return SkipReason::kChanged;
  return SkipReason::kNone;
}

// Whether the name still holds the file that was located, unchanged.
bool StillSame(const Located& at) {
  // Compares with the status taken at Locate, this time to the nanosecond, so a write, a
  // replacement or a vanished name in between gives false.
  struct stat st;
  return fstatat(at.dirFd, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && IdentityOf(st) == IdentityOf(at.st) &&
         st.st_size == at.st.st_size && st.st_mtim.tv_sec == at.st.st_mtim.tv_sec &&
         st.st_mtim.tv_nsec == at.st.st_mtim.tv_nsec;
}

// The located file opened, or -1 (errno 0 when another file stands there).
int OpenLocated(const Located& at, int flags) {
  // O_NOFOLLOW refuses a link swapped in since Locate, and O_NONBLOCK keeps a FIFO from blocking
  // the open. fstat on the new descriptor then proves it is the located file with its located
  // size.
  int fd = openat(at.dirFd, at.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !(IdentityOf(st) == IdentityOf(at.st)) || st.st_size != at.st.st_size) {
    close(fd);
    // Zero marks "another file stands here", as opposed to an open that failed with a real errno.
    errno = 0;
    return -1;
  }
  return fd;
}

// Owns one descriptor so that every early return closes it.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

// Only permission bits (07777) count, not the file type; owner covers uid and gid, and time covers
// seconds and nanoseconds.
uint8_t Differences(const struct stat& member, const struct stat& kept) {
  uint8_t bits = 0;
  if ((member.st_mode & 07777) != (kept.st_mode & 07777)) bits |= differs::kMode;
  if (member.st_uid != kept.st_uid || member.st_gid != kept.st_gid) bits |= differs::kOwner;
  if (member.st_mtim.tv_sec != kept.st_mtim.tv_sec || member.st_mtim.tv_nsec != kept.st_mtim.tv_nsec)
    bits |= differs::kTime;
  return bits;
}

// Maps an errno from linkat, unlinkat or the dedupe ioctl to a reason. EXDEV becomes
// kOtherFileSystem, EPERM and the unsupported-operation codes become kNotSupported, a vanished
// path becomes kChanged, and anything else becomes kFailed.
SkipReason SystemFailure(int error) {
  switch (error) {
    case EXDEV: return SkipReason::kOtherFileSystem;
    case EPERM:
    case EOPNOTSUPP:
    case ENOTTY:
    case ENOSYS: return SkipReason::kNotSupported;
    case ENOENT:
    case ENOTDIR: return SkipReason::kChanged;
    default: return SkipReason::kFailed;
  }
}

// One run's state: roots_ matches plan.rootFolders index for index (a folder that failed to open
// stays as -1), and summary_ accumulates over all groups.
class Actor {
 public:
  Actor(const DuplicatePlan& plan, DuplicateAction action, bool dryRun, const ActionCalls& calls)
      : plan_(plan), action_(action), dryRun_(dryRun), calls_(calls) {
    for (const std::string& folder : plan.rootFolders)
      roots_.push_back(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  ~Actor() {
    for (int fd : roots_)
      if (fd >= 0) close(fd);
  }
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Member 0 of each group is the kept file. A group whose verdict is not kAct has each other
  // member skipped with that reason without touching the file system, and beforeMember is not
  // called for it.
  ActionSummary Run() {
    for (size_t g = 0; g < plan_.groups.size(); ++g) {
      const PlanGroup& group = plan_.groups[g];
      SkipReason groupReason = ReasonOfVerdict(group.verdict);
      for (size_t i = 1; i < group.members.size(); ++i) {
        // Once stopped, each remaining member of every group counts as notReached and is not
        // passed to calls.done.
        if (summary_.stopped || (calls_.stop && calls_.stop())) {
          summary_.stopped = true;
          ++summary_.notReached;
          continue;
        }
        MemberResult r;
        r.group = g;
        r.member = i;
        r.reason = groupReason;
        if (groupReason == SkipReason::kNone) {
          if (calls_.beforeMember) calls_.beforeMember(group, group.members[i]);
          Act(group, group.members[i], r);
          // A stop raised inside SameBytes makes this member notReached rather than skipped.
          if (summary_.stopped) {
            ++summary_.notReached;
            continue;
          }
        }
        Count(r);
      }
    }
    return summary_;
  }

 private:
  // An index past the opened roots gives -1, which Locate turns into ENOENT.
  int RootFd(size_t root) const { return root < roots_.size() ? roots_[root] : -1; }

  void Count(const MemberResult& r) {
    if (r.done) {
      ++summary_.done;
      summary_.freed += r.freed;
    } else {
      ++summary_.skipped;
    }
    if (calls_.done) calls_.done(r);
  }

  // Checks run in order: the plan's own reasons, the kept file (any failure is kKeptChanged), the
  // member, whether both names are one inode, and the device for link and dedupe.
  void Act(const PlanGroup& group, const PlanMember& m, MemberResult& r) {
    const PlanMember& keptMember = group.members[0];
    if (SkipReason known = ReasonOfMember(m); known != SkipReason::kNone) return Skip(r, known);
    Located kept, member;
    if (!Locate(RootFd(keptMember.root), keptMember.relative, kept) || Check(kept, keptMember) != SkipReason::kNone)
      return Skip(r, SkipReason::kKeptChanged);
    if (!Locate(RootFd(m.root), m.relative, member)) return Skip(r, SkipReason::kChanged, member.error);
    if (SkipReason s = Check(member, m); s != SkipReason::kNone) return Skip(r, s);
    if (IdentityOf(member.st) == IdentityOf(kept.st)) return Skip(r, SkipReason::kSameFile);
    bool sameDevice = member.st.st_dev == kept.st.st_dev;
    if ((action_ == DuplicateAction::kLink || action_ == DuplicateAction::kDedupe) && !sameDevice)
      return Skip(r, SkipReason::kOtherFileSystem);
    // Trash and dedupe skip this comparison; for dedupe the kernel compares the bytes itself.
    if (action_ == DuplicateAction::kLink || action_ == DuplicateAction::kRemove) {
      if (!SameBytes(kept, member, r)) return;
    }
    // A member with other hard links frees nothing when this name goes: 4096 bytes with st_nlink 1
    // gives 4096, with st_nlink 2 it gives 0.
    r.freed = member.st.st_nlink == 1 ? member.st.st_size : 0;
    if (action_ == DuplicateAction::kLink) r.differs = Differences(member.st, kept.st);
    if (dryRun_) {
      r.done = true;
      // A dry dedupe counts the whole size as shared, whereas a real one sums bytes_deduped.
      if (action_ == DuplicateAction::kDedupe) r.freed = member.st.st_size;
      return;
    }
    switch (action_) {
      case DuplicateAction::kTrash: return Trash(m, member, r);
      case DuplicateAction::kLink: return Link(kept, member, r);
      case DuplicateAction::kDedupe: return Dedupe(kept, member, r);
      case DuplicateAction::kRemove: return Remove(member, r);
    }
  }

  // Resets freed, so an estimate made before the skip is never counted.
  static void Skip(MemberResult& r, SkipReason reason, int error = 0) {
    r.done = false;
    r.reason = reason;
    r.error = error;
    r.freed = 0;
  }

  // The bytes compared again right before a link or a removal; false with
  // r skipped, or with the run stopped (the member untouched).
  bool SameBytes(const Located& kept, const Located& member, MemberResult& r) {
    Fd a(OpenLocated(kept, O_RDONLY));
    if (a.fd < 0) {
      Skip(r, SkipReason::kKeptChanged, errno);
      return false;
    }
    Fd b(OpenLocated(member, O_RDONLY));
    if (b.fd < 0) {
      // Zero errno means another file now stands at the name and ENOENT means it vanished; both
      // give kChanged, and any other errno gives kFailed.
      Skip(r, errno == 0 || errno == ENOENT ? SkipReason::kChanged : SkipReason::kFailed, errno);
      return false;
    }
    // Polled on progress events; a nonzero return stops the comparison, and Rc::kStopped then ends
    // the whole run.
    Progress stop = [this](const ProgressEvent&) { return calls_.stop && calls_.stop() ? 1 : 0; };
    VerifyProgress check(stop, member.st.st_size);
    ReadError error;
    Counted same = SameContent(a.fd, b.fd, member.st.st_size, check, &error);
    if (same == Rc::kStopped) {
      summary_.stopped = true;
      return false;
    }
    if (!same.ok()) {
      Skip(r, error.side == 0 ? SkipReason::kKeptChanged : SkipReason::kChanged, error.failure.error);
      return false;
    }
    // Only a count of 1 passes; any other count skips as kDiffers.
    if (same.count() != 1) {
      Skip(r, SkipReason::kDiffers);
      return false;
    }
    return true;
  }

  // A new name for the kept file beside the member, renamed over it: a stop
  // at any moment leaves the member or the link, never neither.
  void Link(const Located& kept, const Located& member, MemberResult& r) {
    // The temporary name is random; EEXIST retries with a new one up to 100 times, and any other
    // error ends the loop at once.
    std::string temporary;
    std::random_device random;
    int result = -1;
    for (int attempt = 0; attempt < 100 && result != 0; ++attempt) {
      temporary = ".quorvane-link-" + std::to_string(random()) + ".tmp";
      result = linkat(kept.dirFd, kept.name.c_str(), member.dirFd, temporary.c_str(), 0);
      if (result != 0 && errno != EEXIST) break;
    }
    if (result != 0) return Skip(r, SystemFailure(errno), errno);
    // The name just made must be the kept file, and the member unchanged.
    struct stat made;
    // If either check fails, the temporary name is removed so that no extra name stays behind.
    bool keptStill = fstatat(member.dirFd, temporary.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0 &&
                     IdentityOf(made) == IdentityOf(kept.st) && made.st_size == kept.st.st_size;
    bool memberStill = StillSame(member);
    if (!keptStill || !memberStill) {
      unlinkat(member.dirFd, temporary.c_str(), 0);
      return Skip(r, keptStill ? SkipReason::kChanged : SkipReason::kKeptChanged);
    }
    // renameat replaces the member's name with the link in one step; on failure the temporary name
    // is removed before skipping.
    if (renameat(member.dirFd, temporary.c_str(), member.dirFd, member.name.c_str()) != 0) {
      int error = errno;
      unlinkat(member.dirFd, temporary.c_str(), 0);
      return Skip(r, SkipReason::kFailed, error);
    }
    r.done = true;
  }

  void Remove(const Located& member, MemberResult& r) {
    // No byte comparison here, because Act did it before calling.
    if (!StillSame(member)) return Skip(r, SkipReason::kChanged);
    if (unlinkat(member.dirFd, member.name.c_str(), 0) != 0) return Skip(r, SystemFailure(errno), errno);
    r.done = true;
  }

  void Trash(const PlanMember& m, const Located& member, MemberResult& r) {
    if (!StillSame(member)) return Skip(r, SkipReason::kChanged);
    // GIO works on paths, so the full path is rebuilt from the root folder rather than from the
    // descriptors held.
    std::string path = MemberPath(plan_, m);
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    if (g_file_trash(file, nullptr, &error)) {
      r.done = true;
    } else {
      bool unsupported = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED);
      Skip(r, unsupported ? SkipReason::kNotSupported : SkipReason::kFailed);
      // Keeps GIO's own message for the caller; the error is freed only when one was set.
      r.detail = error ? error->message : "";
      if (error) g_error_free(error);
    }
    g_object_unref(file);
  }

  // The kernel compares the bytes itself and shares them only where equal.
  void Dedupe(const Located& kept, const Located& member, MemberResult& r) {
    // The kept file is the source and the member the destination.
    Fd source(OpenLocated(kept, O_RDONLY));
    if (source.fd < 0) return Skip(r, SkipReason::kKeptChanged, errno);
    Fd target(OpenLocated(member, O_RDWR));
    // Without write access the kernel still dedupes into a file one owns.
    if (target.fd < 0 && errno != 0) target.fd = OpenLocated(member, O_RDONLY);
    // Zero errno means another file stands at the name; otherwise the second open's errno is
    // reported.
    if (target.fd < 0) return Skip(r, errno == 0 ? SkipReason::kChanged : SkipReason::kFailed, errno);
    // One file_dedupe_range followed by a single info slot, zeroed and reused for every chunk.
    std::unique_ptr<char[]> buffer(new char[sizeof(file_dedupe_range) + sizeof(file_dedupe_range_info)]());
    auto* range = reinterpret_cast<file_dedupe_range*>(buffer.get());
    int64_t shared = 0;
    // Chunks are at most kDedupeChunk: a 40 MiB file goes as 16, 16 and 8 MiB requests, each
    // advancing by what the kernel reports deduped, which may be less than asked.
    for (int64_t offset = 0; offset < member.st.st_size;) {
      int64_t length = std::min(kDedupeChunk, member.st.st_size - offset);
      *range = file_dedupe_range{};
      range->src_offset = static_cast<uint64_t>(offset);
      range->src_length = static_cast<uint64_t>(length);
      range->dest_count = 1;
      range->info[0] = file_dedupe_range_info{};
      range->info[0].dest_fd = target.fd;
      range->info[0].dest_offset = static_cast<uint64_t>(offset);
      if (ioctl(source.fd, FIDEDUPERANGE, range) != 0) {
        int error = errno;
        return Skip(r, error == EINVAL ? SkipReason::kNotSupported : SystemFailure(error), error);
      }
      // Chunks already shared stay shared, but Skip reports freed as 0.
      if (range->info[0].status == FILE_DEDUPE_RANGE_DIFFERS) return Skip(r, SkipReason::kDiffers);
      if (range->info[0].status < 0) {
        int error = -range->info[0].status;
        return Skip(r, error == EINVAL ? SkipReason::kNotSupported : SystemFailure(error), error);
      }
      // A success that shares zero bytes would never advance the offset, so it ends as EIO.
      if (range->info[0].bytes_deduped == 0) return Skip(r, SkipReason::kFailed, EIO);
      offset += static_cast<int64_t>(range->info[0].bytes_deduped);
      shared += static_cast<int64_t>(range->info[0].bytes_deduped);
    }
    // For dedupe, freed is the number of bytes now shared, not bytes released.
    r.freed = shared;
    r.done = true;
  }

  // plan_ and calls_ are references; ActOnDuplicates keeps both alive by running a temporary Actor
  // within one expression.
  const DuplicatePlan& plan_;
  DuplicateAction action_;
  bool dryRun_;
  const ActionCalls& calls_;
  std::vector<int> roots_;
  ActionSummary summary_;
};

}  // namespace

SkipReason ReasonOfVerdict(GroupVerdict verdict) {
  switch (verdict) {
    case GroupVerdict::kAct: return SkipReason::kNone;
    case GroupVerdict::kUnverified: return SkipReason::kUnverified;
    case GroupVerdict::kNoneKept: return SkipReason::kNoneKept;
    case GroupVerdict::kSeveralKept: return SkipReason::kSeveralKept;
    case GroupVerdict::kKeptIsLink: return SkipReason::kKeptIsLink;
  }
  // Reached only for a verdict outside the listed values.
  return SkipReason::kFailed;
}

SkipReason ReasonOfMember(const PlanMember& member) {
  // Tested first, so a member that is both another name of an earlier member and a link reports
  // kSameFile.
  if (member.sameFileAs >= 0) return SkipReason::kSameFile;
  if (member.isLink) return SkipReason::kSymbolicLink;
  return SkipReason::kNone;
}

bool ActionCanBeUndone(DuplicateAction action) {
  return action == DuplicateAction::kTrash || action == DuplicateAction::kDedupe;
}

ActionSummary ActOnDuplicates(const DuplicatePlan& plan, DuplicateAction action, bool dryRun,
                              const ActionCalls& calls) {
  // The temporary Actor closes its root descriptors after Run returns its summary.
  return Actor(plan, action, dryRun, calls).Run();
}
