#include "AtomicWriter.h"

#include <fcntl.h>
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

const WriterCalls kSystemCalls = {::write, ::fsync, ::close};
const WriterCalls* currentCalls = &kSystemCalls;

std::string FolderOf(const std::string& nativePath) {
  size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return nativePath.substr(0, slash);
}

// The file a replacing save writes: the file a symbolic link points to, so
// that saving through a link updates the linked file and keeps the link.
std::string ResolveTarget(const std::string& nativePath) {
  struct stat st;
  if (lstat(nativePath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return nativePath;
  char resolved[PATH_MAX];
  if (!realpath(nativePath.c_str(), resolved)) return nativePath;
  return resolved;
}

// Creates a new, empty file with a random name in folder; -1 on failure.
int CreateTemporary(const std::string& folder, std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = folder + "/.quorvane-";
    for (int i = 0; i < 10; ++i) candidate.push_back(kLetters[random() % (sizeof kLetters - 1)]);
    candidate += ".tmp";
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      name = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Renames without replacing an existing target; false (errno EEXIST) when
// one appeared meanwhile.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link refuses an existing target too.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

}  // namespace

const WriterCalls* SetWriterCallsForTest(const WriterCalls* calls) {
  const WriterCalls* previous = currentCalls;
  currentCalls = calls ? calls : &kSystemCalls;
  return previous;
}

AtomicWriter::~AtomicWriter() {
  Abandon();
}

int AtomicWriter::Open(const std::string& internalPath, int overwrite) {
  calls_ = currentCalls;
  overwrite_ = overwrite != 0;
  std::string native = CodePage::InternalPathToNative(internalPath);
  if (native.empty() || native.back() == '/') return rc::kCannotWrite;
  struct stat st;
  bool exists = lstat(native.c_str(), &st) == 0;
  if (exists && !overwrite_) return rc::kCannotWrite;
  target_ = overwrite_ ? ResolveTarget(native) : native;
  fd_ = CreateTemporary(FolderOf(target_), temp_);
  if (fd_ < 0) return rc::kCannotWrite;
  // A replaced file keeps its permissions; a new one gets those the umask allows.
  if (overwrite_ && stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd_, st.st_mode & 07777);
  buffer_.reserve(kFlushAt + 4096);
  return rc::kOk;
}

void AtomicWriter::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) Flush();
}

void AtomicWriter::Flush() {
  const char* p = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0 && !failed_) {
    ssize_t done = calls_->write(fd_, p, left);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      failed_ = true;
      break;
    }
    p += done;
    left -= static_cast<size_t>(done);
  }
  buffer_.clear();
}

int AtomicWriter::Commit() {
  if (fd_ < 0) return rc::kCannotWrite;
  Flush();
  if (!failed_ && calls_->fsync(fd_) != 0) failed_ = true;
  int fd = fd_;
  fd_ = -1;
  if (calls_->close(fd) != 0) failed_ = true;
  if (!failed_) {
    bool renamed = overwrite_ ? rename(temp_.c_str(), target_.c_str()) == 0 : RenameNoReplace(temp_, target_);
    if (renamed) {
      temp_.clear();
      return rc::kOk;
    }
  }
  Abandon();
  return rc::kCannotWrite;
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
}
