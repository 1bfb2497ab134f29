// Making a list from a folder: the walk that creates one record per file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "FileSystemKind.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ReadingThreads.h"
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
  Rc Walk(int dirFd, const struct stat& st);

  std::string internalPath_;
  // The native path relative to the base folder: "" or ending in '/'.
  std::string nativeRelative_;
  dev_t baseDevice_ = 0;
  FolderPrefetcher* prefetcher_ = nullptr;

 private:
  // One entry of a folder being walked, with its status.
  Rc Visit(int dirFd, const char* entry, struct stat& st);
  // link: the entry is a symbolic link, st the status of its file.
  Rc AddFile(std::string_view name, const struct stat& st, bool link);
  // The status to record for a non-directory entry, or false to skip it
  // (the reason is noted as an issue).
  bool FileStatus(int dirFd, const char* entry, struct stat& st);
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

Rc TreeWalker::Walk(int dirFd, const struct stat& dirStatus) {
  const std::pair<dev_t, ino_t> self(dirStatus.st_dev, dirStatus.st_ino);
  if (std::find(ancestors_.begin(), ancestors_.end(), self) != ancestors_.end()) {
    close(dirFd);
    NoteHere(ScanIssueKind::kFolderLoop, 0);
    return Rc::kOk;
  }
  ancestors_.push_back(self);
  std::unique_ptr<FolderListing> listing = prefetcher_->Take(nativeRelative_, dirFd, dirStatus, ancestors_);
  Rc result = Rc::kOk;
  for (size_t k = 0; k < listing->Size() && result == Rc::kOk; ++k) {
    // The callback shows the record count, so it runs before anything else.
    if (Report(progress_, ProgressPhase::kScan, list_.NowN, 0, nativeRelative_) != 0) {
      result = Rc::kStopped;
      break;
    }
    if (!listing->ok[k]) continue;  // ".", "..", or gone since the listing
    struct stat st = listing->status[k].AsStat();
    result = Visit(dirFd, listing->Name(k), st);
  }
  // The entries read so far stay; the folder is named as unlistable (a
  // folder that cannot be listed at all counts as empty).
  if (result == Rc::kOk && listing->error != 0) NoteHere(ScanIssueKind::kFolderUnlistable, listing->error);
  close(dirFd);
  ancestors_.pop_back();
  return result;
}

Rc TreeWalker::Visit(int dirFd, const char* n, struct stat& st) {
  if (!list_.scanOptions.excludes.empty() && ExcludedEntry(list_.scanOptions, nativeRelative_, n, S_ISDIR(st.st_mode)))
    return Rc::kOk;
  name_.clear();
  CodePage::AppendNativeToInternal(name_, n);
  if (S_ISDIR(st.st_mode)) {
    if (list_.scanOptions.oneFileSystem && st.st_dev != baseDevice_) return Rc::kOk;
    int sub = openat(dirFd, n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) {
      Note(ScanIssueKind::kFolderUnlistable, true, errno);
      return Rc::kOk;  // cannot be listed: empty
    }
    const size_t pathLength = internalPath_.size();
    const size_t nativeLength = nativeRelative_.size();
    internalPath_.append(name_).push_back('\\');
    nativeRelative_.append(n).push_back('/');
    Rc result = Walk(sub, st);
    internalPath_.resize(pathLength);
    nativeRelative_.resize(nativeLength);
    return result;
  }
  const bool link = S_ISLNK(st.st_mode);
  if (!FileStatus(dirFd, n, st)) return Rc::kOk;
  return AddFile(name_, st, link);
}

Rc TreeWalker::AddFile(std::string_view name, const struct stat& st, bool link) {
  // The folder part is the directory below the base folder. A dot can never
  // be the second byte of a double-byte character, so the last dot byte
  // starts the extension.
  std::string_view path(internalPath_);
  std::string_view folder = path.substr(std::min(path.size(), list_.CurDir.size()));
  size_t dot = name.rfind('.');
  std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  FileData* record = list_.AppendRecord(folder, base, ext);
  if (!record) {
    list_.overlongPath.assign(folder).append(name);
    return Rc::kNameTooLong;
  }
  // A file of a listing without status calls (size -1) gets its size and
  // time from the CRC pass, which takes them from the descriptor it reads.
  if (st.st_size >= 0) {
    record->size = static_cast<int64_t>(st.st_size);
    record->mtime = static_cast<int64_t>(st.st_mtim.tv_sec);
    record->SetValid(field::kSize | field::kTime);
  }
  // The CRC pass and the duplicate search know the file by what it is.
  const size_t serial = static_cast<size_t>(record->serial);
  if (list_.identities.size() < serial) list_.identities.resize(serial);
  list_.identities[serial - 1] = FileIdentity{st.st_dev, st.st_ino};
  if (link) list_.linkSerials.push_back(record->serial);
  return Rc::kOk;
}

}  // namespace

Rc ListFile::ReadFolder(const std::string& folder, const std::string& name, const ScanOptions& options,
                        const Progress& progress) {
  scanOptions = options;
  return ReadFolder(folder, name, progress);
}

Rc ListFile::ReadFolder(const std::string& folder, const std::string& name, const Progress& progress) {
  // The base folder is kept whole: a cut one would name another folder.
  std::string base = folder;
  if (!base.empty() && DirPart(base).size() != base.size()) base.push_back('\\');
  if (base.size() > kMaxText) return Rc::kNameTooLong;
  CurDir = base;
  Rc r = ScanTree("", progress);
  if (r != Rc::kOk) {
    CurDir.clear();
    return r;
  }
  if (NowN == 0) return Rc::kNoRecords;
  CopyViewZeroToOne();
  LFName = CutText(name);
  return Rc::kOk;
}

Rc ListFile::ScanTree(const std::string& sub, const Progress& progress) {
  validFields = field::kScanned;
  scanIssues.clear();
  overlongPath.clear();
  if (NowN == 0) {
    identities.clear();
    linkSerials.clear();
  }
  // The kind chosen stays; digests of earlier records would name others.
  digests.Reset(digests.kind);
  Rc r = ScanDir(CurDir + sub, progress);
  if (r == Rc::kOk) LFState = Origin::kFolder;
  return r;
}

Rc ListFile::ScanDir(const std::string& dirPath, const Progress& progress) {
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
    return Rc::kOk;
  }
  walker.baseDevice_ = st.st_dev;
  // The helpers reach folders from a base of their own, open as long as they run.
  int baseFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  Rc result;
  {
    // Files whose status the CRC pass takes are known by their listed
    // inode until then, where listings show the inodes files have.
    const bool unstated = scanOptions.statusFromRead && ListsStatedInodes(fd);
    FolderPrefetcher prefetcher(baseFd, st.st_dev, scanOptions, baseFd < 0 ? 0 : ReadingThreads() - 1, unstated);
    walker.prefetcher_ = &prefetcher;
    result = walker.Walk(fd, st);
  }
  if (baseFd >= 0) close(baseFd);
  return result;
}
