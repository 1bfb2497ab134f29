#include "AtomicWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "CodePage.h"
#include "ResultCodes.h"

namespace {

int OpenUnnamed(const char* folder) {
  return open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

const WriterCalls kSystemCalls = {::write, ::fsync, ::close, OpenUnnamed, ::linkat, ::renameat2, ::link};
const WriterCalls* currentCalls = &kSystemCalls;
bool namedTemporaryOnly = false;

constexpr std::string_view kTempPrefix = ".quorvane-";
constexpr std::string_view kTempSuffix = ".tmp";

std::string FolderOf(const std::string& nativePath) {
  size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return nativePath.substr(0, slash);
}

std::string HostName() {
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) != 0) return "host";
  std::string name(host);
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

// ".quorvane-<host>-<pid>-<random>.tmp": the host and process that wrote
// it, so that left-overs of dead writers can be told from files being
// written, also in folders that several machines share.
std::string TemporaryName(const std::string& folder) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = folder + "/" + std::string(kTempPrefix) + HostName() + "-" + std::to_string(getpid()) + "-";
  for (int i = 0; i < 10; ++i) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
  return name.append(kTempSuffix);
}

// The process id of a temporary of ours made on this host, or 0.
pid_t WriterOf(std::string_view name, const std::string& host) {
  if (name.size() <= kTempPrefix.size() + kTempSuffix.size() || name.substr(0, kTempPrefix.size()) != kTempPrefix ||
      name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) {
    return 0;
  }
  name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  size_t randomDash = name.rfind('-');
  if (randomDash == std::string_view::npos || randomDash == 0) return 0;
  size_t pidDash = name.rfind('-', randomDash - 1);
  if (pidDash == std::string_view::npos || name.substr(0, pidDash) != host) return 0;
  pid_t pid = 0;
  for (char c : name.substr(pidDash + 1, randomDash - pidDash - 1)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Removes the named temporaries that writers on this host left in folder
// when they were killed.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const std::string host = HostName();
  while (const dirent* entry = readdir(dir)) {
    pid_t pid = WriterOf(entry->d_name, host);
    if (pid <= 0 || pid == getpid()) continue;
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
    unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

// Holds back the catchable signals while a named temporary file exists for
// a moment between linking and renaming, so that a stop request cannot
// leave it behind.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// Renames without replacing an existing target; false (errno EEXIST) when
// one appeared meanwhile.
bool RenameNoReplace(const WriterCalls& calls, const std::string& from, const std::string& to) {
  if (calls.renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // File systems without the flag: a hard link refuses an existing target too.
  if (calls.link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  // Nor hard links (FAT, exFAT): look, then rename.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

// Gives the unnamed file behind fd the name path.
bool LinkUnnamed(const WriterCalls& calls, int fd, const std::string& path) {
  if (calls.linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
  // Without CAP_DAC_READ_SEARCH the empty path is refused; /proc works for all.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return calls.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The file is complete and in place; this only hastens its name to the
  // disk, so a failure here changes nothing for the caller.
  fsync(fd);
  close(fd);
}

}  // namespace

WriterCalls SystemWriterCalls() {
  return kSystemCalls;
}

const WriterCalls* SetWriterCallsForTest(const WriterCalls* calls) {
  const WriterCalls* previous = currentCalls;
  currentCalls = calls ? calls : &kSystemCalls;
  return previous;
}

void SetNamedTemporaryForTest(bool named) {
  namedTemporaryOnly = named;
}

AtomicWriter::~AtomicWriter() {
  Abandon();
}

Rc AtomicWriter::Open(const std::string& internalPath, int overwrite, FileFailure* failure) {
  Abandon();
  calls_ = currentCalls;
  failure_ = failure;
  error_ = 0;
  replace_ = false;
  overwrite_ = overwrite != 0;
  std::string native = CodePage::InternalPathToNative(internalPath);
  if (native.empty()) return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, ENOENT);
  if (native.back() == '/') return Fail(failure, Rc::kCannotWrite, FailureKind::kNotRegular);
  struct stat st;
  if (lstat(native.c_str(), &st) == 0) {
    if (!overwrite) return Fail(failure, Rc::kCannotWrite, FailureKind::kExists);
    Rc result = ResolveTarget(native, failure);
    if (result != Rc::kOk) return result;
  } else if (errno == ENOENT) {
    target_ = native;
  } else {
    return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, errno);
  }
  folder_ = FolderOf(target_);
  return CreateTemporary(failure);
}

Rc AtomicWriter::ResolveTarget(const std::string& native, FileFailure* failure) {
  struct stat st;
  if (stat(native.c_str(), &st) != 0) {
    // lstat found an entry, so a missing file here is a link to nothing.
    if (errno == ENOENT) return Fail(failure, Rc::kCannotWrite, FailureKind::kDanglingLink);
    return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, errno);
  }
  if (!S_ISREG(st.st_mode)) return Fail(failure, Rc::kCannotWrite, FailureKind::kNotRegular);
  // The file the links lead to is replaced, so that the links stay.
  char* resolved = realpath(native.c_str(), nullptr);
  if (!resolved) return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, errno);
  target_ = resolved;
  std::free(resolved);
  replace_ = true;
  mode_ = st.st_mode & 07777;
  return Rc::kOk;
}

Rc AtomicWriter::CreateTemporary(FileFailure* failure) {
  unnamed_ = false;
  // Any failure of the unnamed file (a kernel or file system without them
  // gives EISDIR, EOPNOTSUPP, EINVAL or, through FUSE, EPERM) is left to the
  // named temporary, which reports what really stands in the way.
  if (!namedTemporaryOnly) fd_ = calls_->openUnnamed(folder_.c_str());
  unnamed_ = fd_ >= 0;
  if (!unnamed_ && CreateNamedTemporary() != 0) return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, errno);
  // A replaced file keeps its permissions; a new one gets those the umask allows.
  if (replace_) fchmod(fd_, mode_);
  buffer_.reserve(kFlushAt + 4096);
  return Rc::kOk;
}

// Opens a new named temporary in the folder as fd_ and temp_; 0, or -1 with
// errno set.
int AtomicWriter::CreateNamedTemporary() {
  RemoveStaleTemporaries(folder_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TemporaryName(folder_);
    fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temp_ = candidate;
      return 0;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

void AtomicWriter::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) Flush();
}

void AtomicWriter::Flush() {
  const char* p = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0 && error_ == 0) {
    ssize_t done = calls_->write(fd_, p, left);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      error_ = done < 0 ? errno : ENOSPC;
      break;
    }
    p += done;
    left -= static_cast<size_t>(done);
  }
  buffer_.clear();
}

Rc AtomicWriter::Commit() {
  if (fd_ < 0) return Rc::kCannotWrite;
  Flush();
  if (error_ == 0 && calls_->fsync(fd_) != 0) error_ = errno;
  if (error_ == 0 && PutInPlace()) {
    SyncFolder(folder_);
    return Rc::kOk;
  }
  Abandon();
  if (!overwrite_ && error_ == EEXIST) return Fail(failure_, Rc::kCannotWrite, FailureKind::kExists);
  return Fail(failure_, Rc::kCannotWrite, FailureKind::kSystem, error_);
}

// Links the synced unnamed file under a temporary name, or where the file
// system cannot link it, copies it to a named temporary.
bool AtomicWriter::NameTheUnnamed() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TemporaryName(folder_);
    if (LinkUnnamed(*calls_, fd_, candidate)) {
      temp_ = candidate;
      return true;
    }
    if (errno != EEXIST) break;
  }
  return CopyToNamedTemporary();
}

bool AtomicWriter::CopyToNamedTemporary() {
  const int from = fd_;
  fd_ = -1;
  if (CreateNamedTemporary() != 0) {
    error_ = errno;
    calls_->close(from);
    return false;
  }
  if (replace_) fchmod(fd_, mode_);
  char chunk[1 << 16];
  for (off_t at = 0; error_ == 0;) {
    ssize_t got = pread(from, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error_ = errno;
      break;
    }
    buffer_.assign(chunk, static_cast<size_t>(got));
    Flush();
    at += got;
  }
  calls_->close(from);
  if (error_ == 0 && calls_->fsync(fd_) != 0) error_ = errno;
  return error_ == 0;
}

bool AtomicWriter::PutInPlace() {
  SignalsHeld held;
  if (unnamed_ && !NameTheUnnamed()) {
    if (error_ == 0) error_ = errno;
    return false;
  }
  // The bytes are synced; close is checked all the same (some file systems
  // report write errors only there), before the file takes the name.
  int fd = fd_;
  fd_ = -1;
  if (calls_->close(fd) != 0) {
    error_ = errno;
    return false;
  }
  // With overwrite a target made after Open is replaced too: of writers
  // racing for a new name the last one wins, none is refused.
  bool renamed = overwrite_ ? rename(temp_.c_str(), target_.c_str()) == 0 : RenameNoReplace(*calls_, temp_, target_);
  if (!renamed) {
    error_ = errno;
    return false;
  }
  temp_.clear();
  return true;
}

void AtomicWriter::Abandon() {
  if (fd_ >= 0) {
    calls_->close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
  buffer_.clear();
}
