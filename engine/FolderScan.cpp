// Making a list from a folder: the walk that creates one record per file and
// the CRC pass that reads every file.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "CrcReuse.h"
#include "ListFile.h"
#include "TextHelpers.h"

namespace {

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
  DIR* dir = fdopendir(dirFd);
  if (!dir) {
    NoteHere(ScanIssueKind::kFolderUnlistable, errno);
    close(dirFd);
    return 0;  // a folder that cannot be listed counts as empty
  }
  ancestors_.push_back(self);
  const size_t pathLength = internalPath_.size();
  const size_t nativeLength = nativeRelative_.size();
  const bool keepNative = !list_.scanOptions.excludes.empty();
  int result = 0;
  for (;;) {
    errno = 0;
    struct dirent* entry = readdir(dir);
    if (!entry) {
      // The entries read so far stay; the folder is named as unlistable.
      if (errno != 0) NoteHere(ScanIssueKind::kFolderUnlistable, errno);
      break;
    }
    // The callback shows the record count, so it runs before anything else.
    if (progress_ && progress_() != 0) {
      result = rc::kStopped;
      break;
    }
    const char* n = entry->d_name;
    if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
    struct stat st;
    if (fstatat(::dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone since the listing
    if (keepNative && Excluded(n)) continue;
    name_.clear();
    CodePage::AppendNativeToInternal(name_, n);
    if (S_ISDIR(st.st_mode)) {
      if (list_.scanOptions.oneFileSystem && st.st_dev != baseDevice_) continue;
      int sub = openat(::dirfd(dir), n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
    if (!FileStatus(::dirfd(dir), n, st)) continue;
    result = AddFile(name_, st);
    if (result != 0) break;
  }
  closedir(dir);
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
  FileData* record = list_.NewRecord();
  if (record->SetNames(folder, base, ext) != 0) {
    delete record;
    return rc::kNameTooLong;
  }
  record->size = static_cast<int64_t>(st.st_size);
  record->mtime = static_cast<int64_t>(st.st_mtim.tv_sec);
  record->SetValid(field::kSize | field::kTime);
  list_.Append(record);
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

namespace {

// Opens the files of a CRC pass relative to their folder, so that each file
// costs one open, two status calls on the descriptor and its reads.
class CrcReader {
 public:
  explicit CrcReader(ListFile& list) : list_(list) {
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

  // Gives the record its CRC: 0, -997 (an issue was noted) or -999.
  int Read(FileData& record);

 private:
  // The open folder of the record, or -1 with folderError_ set.
  int FolderOf(const FileData& record);
  int ReadOpen(int fd, FileData& record, int& error);
  void Note(ScanIssueKind kind, const FileData& record, int error) {
    std::string path(record.Folder());
    path.append(record.Name()).append(record.Ext());
    list_.scanIssues.push_back(ScanIssue{kind, std::move(path), error});
  }

  ListFile& list_;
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
  folderFd_ = openat(baseFd_, native_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) folderError_ = errno;
  return folderFd_;
}

int CrcReader::Read(FileData& record) {
  int dirFd = FolderOf(record);
  if (dirFd < 0) {
    Note(ScanIssueKind::kFileUnreadable, record, folderError_);
    return rc::kCrcUnreadable;
  }
  native_.clear();
  CodePage::AppendInternalToNative(native_, record.Name());
  CodePage::AppendInternalToNative(native_, record.Ext());
  // O_NONBLOCK keeps a FIFO put in a file's place from blocking the open.
  int fd = openat(dirFd, native_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Note(ScanIssueKind::kFileUnreadable, record, errno);
    return rc::kCrcUnreadable;
  }
  int error = 0;
  int r = ReadOpen(fd, record, error);
  close(fd);
  if (r == rc::kCrcUnreadable)
    Note(error == 0 ? ScanIssueKind::kFileChanged : ScanIssueKind::kFileUnreadable, record, error == -1 ? 0 : error);
  return r;
}

bool SameStatus(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ino == b.st_ino;
}

// Reads fd for the record's CRC. A file that changed since the scan gets
// the size and time it has now with the CRC of that content, so that size,
// time and CRC always describe one state of the file; a file that changes
// again, before or while it is read, keeps no CRC. Returns 0, -999, or -997
// with error := errno, -1 for a file that is no longer a regular file, or
// 0 for one that kept changing.
int CrcReader::ReadOpen(int fd, FileData& record, int& error) {
  bool changedOnce = false;
  for (;;) {
    struct stat before;
    if (fstat(fd, &before) != 0) {
      error = errno;
      return rc::kCrcUnreadable;
    }
    if (!S_ISREG(before.st_mode)) {
      error = -1;
      return rc::kCrcUnreadable;
    }
    if (before.st_size != record.size || before.st_mtim.tv_sec != record.mtime) {
      if (changedOnce) return error = 0, rc::kCrcUnreadable;
      changedOnce = true;
      record.size = before.st_size;
      record.mtime = before.st_mtim.tv_sec;
    }
    if (before.st_size > CrcEngine::kBufferSize) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    uint16_t crc = 0;
    int64_t bytes = 0;
    int r = list_.crcEngine.DescriptorCRC(fd, before.st_size, crc, bytes, error);
    if (r != 0) return r;
    // A file read by one call is taken as one state of it; a longer read
    // is checked again at its end.
    struct stat after = before;
    if (before.st_size >= CrcEngine::kBufferSize && fstat(fd, &after) != 0) {
      error = errno;
      return rc::kCrcUnreadable;
    }
    if (bytes == before.st_size && SameStatus(before, after)) {
      record.crc = crc;
      return 0;
    }
    // Changed while it was read: once more from the start.
    if (changedOnce || lseek(fd, 0, SEEK_SET) != 0) return error = 0, rc::kCrcUnreadable;
    changedOnce = true;
  }
}

}  // namespace

int ListFile::CrcPass(const Progress& progress) {
  return CrcPassWhere(*this, nullptr, progress);
}

int CrcPassWhere(ListFile& list, const std::function<bool(const FileData&)>& wanted, const Progress& progress) {
  list.validFields |= field::kCrc;
  list.crcEngine.progress = progress;
  int result = 0;
  CrcReader reader(list);
  for (int i = 0; i < list.NowN; ++i) {
    FileData* record = list.views[0][i];
    if (wanted && !wanted(*record)) continue;
    int r = reader.Read(*record);
    if (r == 0) {
      record->SetValid(field::kCrc);
    } else if (r == rc::kCrcUnreadable) {
      list.validFields &= ~field::kCrc;
      result = rc::kCrcUnreadable;
    } else {
      list.validFields &= ~field::kCrc;
      return rc::kStopped;
    }
  }
  return result;
}

int CrcPassMissing(ListFile& list, const Progress& progress) {
  return CrcPassWhere(
      list, [](const FileData& f) { return (f.validFields & field::kCrc) == 0; }, progress);
}
