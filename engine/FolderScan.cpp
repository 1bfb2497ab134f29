// Making a list from a folder: the walk that creates one record per file and
// the CRC pass that reads every file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "CodePage.h"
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

 private:
  int AddFile(std::string_view name, const struct stat& st);
  // The status to record for a non-directory entry, or false to skip it.
  static bool FileStatus(int dirFd, const char* entry, struct stat& st);

  ListFile& list_;
  const Progress& progress_;
  std::string name_;  // the entry's name in the internal code page
  // Device and inode of every directory from the base down to the current
  // one: a directory met again below itself (a bind mount) is not entered.
  std::vector<std::pair<dev_t, ino_t>> ancestors_;
};

bool TreeWalker::FileStatus(int dirFd, const char* entry, struct stat& st) {
  if (S_ISREG(st.st_mode)) return true;
  if (!S_ISLNK(st.st_mode)) return false;  // FIFOs, sockets and devices are never opened
  // A link counts as the file it points to; a link to anything else, or to
  // nothing, is left out (a link to a directory could lead back up).
  return fstatat(dirFd, entry, &st, 0) == 0 && S_ISREG(st.st_mode);
}

int TreeWalker::Walk(int dirFd, const struct stat& dirStatus) {
  const std::pair<dev_t, ino_t> self(dirStatus.st_dev, dirStatus.st_ino);
  DIR* dir = std::find(ancestors_.begin(), ancestors_.end(), self) == ancestors_.end() ? fdopendir(dirFd) : nullptr;
  if (!dir) {
    close(dirFd);
    return 0;  // a folder that cannot be listed counts as empty
  }
  ancestors_.push_back(self);
  const size_t pathLength = internalPath_.size();
  int result = 0;
  while (struct dirent* entry = readdir(dir)) {
    // The callback shows the record count, so it runs before anything else.
    if (progress_ && progress_() != 0) {
      result = rc::kStopped;
      break;
    }
    const char* n = entry->d_name;
    if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
    struct stat st;
    if (fstatat(::dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    name_.clear();
    CodePage::AppendNativeToInternal(name_, n);
    if (S_ISDIR(st.st_mode)) {
      int sub = openat(::dirfd(dir), n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) continue;  // cannot be listed: empty
      internalPath_.append(name_).push_back('\\');
      result = Walk(sub, st);
      internalPath_.resize(pathLength);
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
  int r = ScanDir(CurDir + sub, progress);
  if (r == 0) LFState = 2;
  return r;
}

int ListFile::ScanDir(const std::string& dirPath, const Progress& progress) {
  std::string native = CodePage::InternalPathToNative(dirPath);
  if (native.empty()) native.push_back('.');
  int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;  // a folder that cannot be listed counts as empty
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return 0;
  }
  TreeWalker walker(*this, progress);
  walker.internalPath_ = dirPath;
  return walker.Walk(fd, st);
}

int ListFile::CrcPass(const Progress& progress) {
  validFields |= field::kCrc;
  crcEngine.progress = progress;
  int result = 0;
  // One path buffer for the whole pass: the base folder stays, the folder
  // part is converted again only when it changes.
  std::string path = CodePage::InternalPathToNative(CurDir);
  const size_t baseLength = path.size();
  path.reserve(baseLength + 1024);
  std::string_view lastFolder;
  size_t folderEnd = baseLength;
  bool haveFolder = false;
  for (int i = 0; i < NowN; ++i) {
    FileData* record = views[0][i];
    std::string_view folder = record->Folder();
    if (!haveFolder || folder != lastFolder) {
      path.resize(baseLength);
      CodePage::AppendInternalPathToNative(path, folder);
      folderEnd = path.size();
      lastFolder = folder;
      haveFolder = true;
    }
    path.resize(folderEnd);
    CodePage::AppendInternalToNative(path, record->Name());
    CodePage::AppendInternalToNative(path, record->Ext());
    int r = crcEngine.FileCRC(path, record->crc);
    if (r == 0) {
      record->SetValid(field::kCrc);
    } else if (r == rc::kCrcUnreadable) {
      validFields &= ~field::kCrc;
      result = rc::kCrcUnreadable;
    } else {
      validFields &= ~field::kCrc;
      return rc::kStopped;
    }
  }
  return result;
}
