#include "DigestFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <unordered_map>
#include <vector>

#include "AtomicWriter.h"
#include "ChecksumManifest.h"
#include "CodePage.h"
#include "LineReader.h"
#include "ResultCodes.h"
#include "StopRequest.h"

namespace {

constexpr DigestKind kKinds[] = {DigestKind::kXxh128, DigestKind::kSha256};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The native path of a record relative to the listed folder.
void RecordNativePath(std::string& out, const FileData& record) {
  out.clear();
  CodePage::AppendInternalPathToNative(out, record.Folder());
  CodePage::AppendInternalToNative(out, record.Name());
  CodePage::AppendInternalToNative(out, record.Ext());
}

// The longest line a digest file of ours holds is far shorter: the escape
// mark, at most 64 hex digits, two spaces and a path of at most 260 bytes
// of a list, each at most three bytes in the file system's form and two
// when escaped. A longer line is no digest line of a list.
constexpr size_t kDigestLineMax = 4096;

// Modification time in nanoseconds, or -1 when path cannot be examined.
int64_t ModifiedNs(const std::string& nativePath, int* error = nullptr) {
  struct stat st;
  if (stat(nativePath.c_str(), &st) != 0) {
    if (error) *error = errno;
    return -1;
  }
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Reads the digest file of kind at nativePath into list.digests; the
// issue when it does not fit the list.
DigestFileIssue ReadDigests(ListFile& list, DigestKind kind, const std::string& nativePath, int& error) {
  LineReader lines(kDigestLineMax, LineReader::Bytes::kRaw);
  struct stat st;
  errno = 0;  // a file that is not regular fails the open without one
  if (!lines.Open(nativePath) || stat(nativePath.c_str(), &st) != 0) {
    error = errno != 0 ? errno : EINVAL;
    return DigestFileIssue::kUnreadable;
  }
  DigestBytes digest{};
  std::string path, expected;
  std::unordered_map<std::string, int> byPath;  // made only when the order differs
  std::vector<bool> taken(static_cast<size_t>(list.NowN));
  int next = 0;  // View::kAsRead position the next line should name
  int withCrc = 0, lineCount = 0;
  for (int i = 0; i < list.NowN; ++i) withCrc += (list.views[View::kAsRead][i]->validFields & field::kCrc) ? 1 : 0;
  // A file larger than one line per file of the list could make is not read.
  if (st.st_size > static_cast<off_t>(withCrc) * static_cast<off_t>(kDigestLineMax + 1)) return DigestFileIssue::kCount;
  list.digests.Reset(kind);
  for (std::string_view line; lines.Next(line);) {
    if (!ParseDigestLine(line, kind, digest.data(), path)) return DigestFileIssue::kBadLine;
    if (++lineCount > withCrc) return DigestFileIssue::kCount;
    while (next < list.NowN && !(list.views[View::kAsRead][next]->validFields & field::kCrc)) ++next;
    int at = -1;
    if (next < list.NowN) {
      RecordNativePath(expected, *list.views[View::kAsRead][next]);
      if (expected == path && !taken[static_cast<size_t>(next)]) at = next++;
    }
    if (at < 0) {
      if (byPath.empty()) {
        for (int i = 0; i < list.NowN; ++i) {
          if (!(list.views[View::kAsRead][i]->validFields & field::kCrc)) continue;
          RecordNativePath(expected, *list.views[View::kAsRead][i]);
          byPath.emplace(expected, i);
        }
      }
      auto it = byPath.find(path);
      if (it == byPath.end() || taken[static_cast<size_t>(it->second)]) return DigestFileIssue::kNames;
      at = it->second;
    }
    taken[static_cast<size_t>(at)] = true;
    list.digests.Set(list.views[View::kAsRead][at]->serial, digest.data());
  }
  if (lines.TooLong()) return DigestFileIssue::kBadLine;
  if (lines.Failed()) {
    error = lines.Error();
    return DigestFileIssue::kUnreadable;
  }
  return lineCount == withCrc ? DigestFileIssue::kNone : DigestFileIssue::kCount;
}

}  // namespace

std::string DigestFilePath(const std::string& listPath, DigestKind kind) {
  return listPath + "." + std::string(DigestName(kind));
}

void AppendDigestLine(std::string& out, DigestKind kind, const uint8_t* digest, std::string_view nativePath) {
  AppendChecksumLine(out, kind, digest, nativePath);
}

bool ParseDigestLine(std::string_view line, DigestKind kind, uint8_t* digest, std::string& nativePath) {
  const bool escaped = !line.empty() && line.front() == '\\';
  if (escaped) line.remove_prefix(1);
  const size_t size = DigestSize(kind);
  // Hash, then two spaces (text mode) or a space and '*' (binary mode).
  if (size == 0 || line.size() < size * 2 + 3 || line[size * 2] != ' ' ||
      (line[size * 2 + 1] != ' ' && line[size * 2 + 1] != '*')) {
    return false;
  }
  for (size_t i = 0; i < size; ++i) {
    int high = HexValue(line[2 * i]), low = HexValue(line[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    digest[i] = static_cast<uint8_t>(high << 4 | low);
  }
  std::string_view name = line.substr(size * 2 + 2);
  nativePath.clear();
  if (!escaped) {
    nativePath.assign(name);
    return true;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\') {
      nativePath.push_back(name[i]);
      continue;
    }
    if (++i == name.size()) return false;
    switch (name[i]) {
      case '\\': nativePath.push_back('\\'); break;
      case 'n': nativePath.push_back('\n'); break;
      case 'r': nativePath.push_back('\r'); break;
      default: return false;
    }
  }
  return true;
}

DigestPairLock::~DigestPairLock() {
  if (fd_ >= 0) close(fd_);  // ends the lock
}

Rc DigestPairLock::Take(const std::string& listPath) {
  const size_t slash = listPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : listPath.substr(0, slash);
  fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return Rc::kOk;
  while (flock(fd_, LOCK_EX) != 0) {
    if (stoprequest::RetryAfter(errno)) continue;
    const bool stopped = errno == EINTR;
    close(fd_);
    fd_ = -1;
    return stopped ? Rc::kStopped : Rc::kOk;
  }
  return Rc::kOk;
}

void RemoveDigestFiles(const std::string& listPath) {
  for (DigestKind kind : kKinds) unlink(DigestFilePath(listPath, kind).c_str());
}

Rc SaveDigestFile(const ListFile& list, const std::string& listPath, FileFailure* failure) {
  // A list keeps a digest file of its own kinds only.
  DigestKind kind = list.digests.kind == DigestKind::kXxh128 || list.digests.kind == DigestKind::kSha256
                        ? list.digests.kind
                        : DigestKind::kNone;
  for (int i = 0; i < list.NowN && kind != DigestKind::kNone; ++i) {
    const FileData& record = *list.views[View::kAsRead][i];
    if ((record.validFields & field::kCrc) && !list.digests.Of(record)) kind = DigestKind::kNone;
  }
  for (DigestKind other : kKinds) {
    if (other != kind) unlink(DigestFilePath(listPath, other).c_str());
  }
  if (kind == DigestKind::kNone) return Rc::kOk;
  const std::string path = DigestFilePath(listPath, kind);
  AtomicWriter out;
  Rc result = out.Open(path, 1, failure);
  std::string line, native;
  for (int i = 0; i < list.NowN && result == Rc::kOk; ++i) {
    const FileData& record = *list.views[View::kAsRead][i];
    if (!(record.validFields & field::kCrc)) continue;
    RecordNativePath(native, record);
    line.clear();
    AppendDigestLine(line, kind, list.digests.Of(record), native);
    out.Write(line);
  }
  if (result == Rc::kOk) result = out.Commit();
  // An old digest file must not stand beside the new list.
  if (result != Rc::kOk) unlink(path.c_str());
  return result;
}

ListFileIdentity ListFileIdentityOf(const std::string& listPath) {
  ListFileIdentity identity;
  struct stat st;
  if (stat(listPath.c_str(), &st) != 0) return identity;
  identity.known = true;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.size = st.st_size;
  identity.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  identity.changedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return identity;
}

void LoadDigestFile(ListFile& list, const std::string& listPath, const ListFileIdentity& read) {
  list.digests.Reset(DigestKind::kNone);
  list.digests.issue = DigestFileIssue::kNone;
  list.digests.file.clear();
  list.digests.error = 0;
  const int64_t listTime = read.known ? read.modifiedNs : ModifiedNs(listPath);
  for (DigestKind kind : kKinds) {
    const std::string native = DigestFilePath(listPath, kind);
    int error = 0;
    const int64_t digestTime = ModifiedNs(native, &error);
    if (digestTime < 0 && error == ENOENT) continue;
    DigestFileIssue issue = DigestFileIssue::kUnreadable;
    if (digestTime >= 0) {
      issue = listTime > digestTime ? DigestFileIssue::kStale : ReadDigests(list, kind, native, error);
    }
    // Taken only when the list is still the file that was read.
    if (issue == DigestFileIssue::kNone && (!read.known || ListFileIdentityOf(listPath) == read)) return;
    if (issue == DigestFileIssue::kNone) issue = DigestFileIssue::kStale;
    list.digests.Reset(DigestKind::kNone);
    list.digests.issue = issue;
    list.digests.file = CodePage::NativePathToInternal(native);
    list.digests.error = issue == DigestFileIssue::kUnreadable ? error : 0;
    // A sound digest file of the other kind may still be there.
  }
}

DigestKind DigestKindBeside(const std::string& listPath) {
  const int64_t listTime = ModifiedNs(listPath);
  for (DigestKind kind : kKinds) {
    int64_t digestTime = ModifiedNs(DigestFilePath(listPath, kind));
    if (digestTime >= 0 && digestTime >= listTime) return kind;
  }
  return DigestKind::kNone;
}
