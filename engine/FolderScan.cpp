// Making a list from a folder: the walk that creates one record per file.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "ListFile.h"
#include "TextHelpers.h"

namespace {

// A directory's entries read straight from the kernel in large blocks: no
// stream around the descriptor (fdopendir's own status call), fewer calls
// for big folders. Owns and closes the descriptor.
class DirReader {
 public:
  explicit DirReader(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {}
  ~DirReader() { close(fd_); }
  DirReader(const DirReader&) = delete;
  DirReader& operator=(const DirReader&) = delete;

  int Fd() const { return fd_; }
  // The next entry's name; nullptr at the end (error 0) or on a failure
  // (error := errno).
  const char* Next(int& error) {
    if (next_ >= filled_) {
      ssize_t n = getdents64(fd_, buffer_.get(), kBufferSize);
      if (n <= 0) {
        error = n < 0 ? errno : 0;
        return nullptr;
      }
      filled_ = static_cast<size_t>(n);
      next_ = 0;
    }
    const auto* entry = reinterpret_cast<const struct dirent64*>(buffer_.get() + next_);
    next_ += entry->d_reclen;
    return entry->d_name;
  }

 private:
  static constexpr size_t kBufferSize = 65536;
  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t filled_ = 0;
  size_t next_ = 0;
};

// Walks one directory tree below the list's base folder. The directory is
// reached through descriptors relative to its parent, so native paths are
// never rebuilt; the internal path is kept in one buffer that grows and
// shrinks with the depth.
class TreeWalker {
 public:
  TreeWalker(ListFile& list, const Progress& progress) : list_(list), progress_(progress) {}

  // dirFd is owned and closed; st is the directory's status. internalPath_
  // holds the directory's internal path ending in '\'.
  int Walk(int dirFd, const struct stat& st);

  std::string internalPath_;
  // The native path relative to the base folder, kept only when a pattern
  // needs it.
  std::string nativeRelative_;
  dev_t baseDevice_ = 0;

 private:
  int AddFile(std::string_view name, const struct stat& st);
  // The status to record for a non-directory entry, or false to skip it
  // (the reason is noted as an issue).
  bool FileStatus(int dirFd, const char* entry, struct stat& st);
  bool Excluded(const char* entry) const;
  // An issue of the current entry (name_), or of the directory being walked.
  void Note(ScanIssueKind kind, bool folder, int error);
  void NoteHere(ScanIssueKind kind, int error);

  ListFile& list_;
  const Progress& progress_;
  std::string name_;  // the entry's name in the internal code page
  // Device and inode of every directory from the base down to the current
  // one: a directory met again below itself (a bind mount) is not entered.
  std::vector<std::pair<dev_t, ino_t>> ancestors_;
};

void TreeWalker::Note(ScanIssueKind kind, bool folder, int error) {
  std::string_view path(internalPath_);
  std::string rel(path.substr(std::min(path.size(), list_.CurDir.size())));
  rel.append(name_);
  if (folder && !rel.empty()) rel.push_back('\\');
  list_.scanIssues.push_back(ScanIssue{kind, std::move(rel), error});
}

void TreeWalker::NoteHere(ScanIssueKind kind, int error) {
  std::string_view path(internalPath_);
  list_.scanIssues.push_back(
      ScanIssue{kind, std::string(path.substr(std::min(path.size(), list_.CurDir.size()))), error});
}

bool TreeWalker::Excluded(const char* entry) const {
  for (const std::string& pattern : list_.scanOptions.excludes) {
    if (pattern.find('/') == std::string::npos) {
      if (fnmatch(pattern.c_str(), entry, 0) == 0) return true;
      continue;
    }
    std::string rel = nativeRelative_ + entry;
    if (fnmatch(pattern.c_str(), rel.c_str(), 0) == 0) return true;
  }
  return false;
}

bool TreeWalker::FileStatus(int dirFd, const char* entry, struct stat& st) {
  if (S_ISREG(st.st_mode)) return true;
  if (!S_ISLNK(st.st_mode)) {
    Note(ScanIssueKind::kSpecialFile, false, 0);  // FIFOs, sockets and devices are never opened
    return false;
  }
  // A link counts as the file it points to; a link to anything else, or to
  // nothing, is left out (a link to a directory could lead back up).
  if (fstatat(dirFd, entry, &st, 0) != 0) {
    Note(ScanIssueKind::kBrokenLink, false, errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  Note(ScanIssueKind::kFolderLink, false, 0);
  return false;
}

int TreeWalker::Walk(int dirFd, const struct stat& dirStatus) {
  const std::pair<dev_t, ino_t> self(dirStatus.st_dev, dirStatus.st_ino);
  if (std::find(ancestors_.begin(), ancestors_.end(), self) != ancestors_.end()) {
    close(dirFd);
    NoteHere(ScanIssueKind::kFolderLoop, 0);
    return 0;
  }
  DirReader dir(dirFd);
  ancestors_.push_back(self);
  const size_t pathLength = internalPath_.size();
  const size_t nativeLength = nativeRelative_.size();
  const bool keepNative = !list_.scanOptions.excludes.empty();
  int result = 0;
  for (;;) {
    int error = 0;
    const char* n = dir.Next(error);
    if (!n) {
      // The entries read so far stay; the folder is named as unlistable (a
      // folder that cannot be listed at all counts as empty).
      if (error != 0) NoteHere(ScanIssueKind::kFolderUnlistable, error);
      break;
    }
    // The callback shows the record count, so it runs before anything else.
    if (progress_ && progress_() != 0) {
      result = rc::kStopped;
      break;
    }
    if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
    struct stat st;
    if (fstatat(dir.Fd(), n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone since the listing
    if (keepNative && Excluded(n)) continue;
    name_.clear();
    CodePage::AppendNativeToInternal(name_, n);
    if (S_ISDIR(st.st_mode)) {
      if (list_.scanOptions.oneFileSystem && st.st_dev != baseDevice_) continue;
      int sub = openat(dir.Fd(), n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) {
        Note(ScanIssueKind::kFolderUnlistable, true, errno);
        continue;  // cannot be listed: empty
      }
      internalPath_.append(name_).push_back('\\');
      if (keepNative) nativeRelative_.append(n).push_back('/');
      result = Walk(sub, st);
      internalPath_.resize(pathLength);
      nativeRelative_.resize(nativeLength);
      if (result != 0) break;
      continue;
    }
    if (!FileStatus(dir.Fd(), n, st)) continue;
    result = AddFile(name_, st);
    if (result != 0) break;
  }
  ancestors_.pop_back();
  return result;
}

int TreeWalker::AddFile(std::string_view name, const struct stat& st) {
  // The folder part is the directory below the base folder. A dot can never
  // be the second byte of a double-byte character, so the last dot byte
  // starts the extension.
  std::string_view path(internalPath_);
  std::string_view folder = path.substr(std::min(path.size(), list_.CurDir.size()));
  size_t dot = name.rfind('.');
  std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  FileData* record = list_.AppendRecord(folder, base, ext);
  if (!record) return rc::kNameTooLong;
  record->size = static_cast<int64_t>(st.st_size);
  record->mtime = static_cast<int64_t>(st.st_mtim.tv_sec);
  record->SetValid(field::kSize | field::kTime);
  return 0;
}

}  // namespace

int ListFile::ReadFolder(const std::string& folder, const std::string& name, const ScanOptions& options,
                         const Progress& progress) {
  scanOptions = options;
  return ReadFolder(folder, name, progress);
}

int ListFile::ReadFolder(const std::string& folder, const std::string& name, const Progress& progress) {
  // The base folder is kept whole: a cut one would name another folder.
  std::string base = folder;
  if (!base.empty() && DirPart(base).size() != base.size()) base.push_back('\\');
  if (base.size() > kMaxText) return rc::kNameTooLong;
  CurDir = base;
  int r = ScanTree("", progress);
  if (r != 0) {
    CurDir.clear();
    return r;
  }
  if (NowN == 0) return rc::kNoRecords;
  CopyViewZeroToOne();
  LFName = CutText(name);
  return 0;
}

int ListFile::ScanTree(const std::string& sub, const Progress& progress) {
  validFields = field::kScanned;
  scanIssues.clear();
  int r = ScanDir(CurDir + sub, progress);
  if (r == 0) LFState = 2;
  return r;
}

int ListFile::ScanDir(const std::string& dirPath, const Progress& progress) {
  std::string native = CodePage::InternalPathToNative(dirPath);
  if (native.empty()) native.push_back('.');
  TreeWalker walker(*this, progress);
  walker.internalPath_ = dirPath;
  int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    // A folder that cannot be listed counts as empty.
    scanIssues.push_back(
        ScanIssue{ScanIssueKind::kFolderUnlistable, dirPath.substr(std::min(dirPath.size(), CurDir.size())), errno});
    if (fd >= 0) close(fd);
    return 0;
  }
  walker.baseDevice_ = st.st_dev;
  return walker.Walk(fd, st);
}
