#include "DigestFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <unordered_map>
#include <vector>

#include "AtomicWriter.h"
#include "CodePage.h"
#include "ResultCodes.h"

namespace {

constexpr DigestKind kKinds[] = {DigestKind::kXxh128, DigestKind::kSha256};

bool NeedsEscape(DigestKind kind, std::string_view path) {
  if (kind == DigestKind::kXxh128) return path.find('\n') != std::string_view::npos;
  return path.find_first_of("\\\n\r") != std::string_view::npos;
}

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

// Modification time in nanoseconds, or -1 when path cannot be examined.
int64_t ModifiedNs(const std::string& nativePath, int* error = nullptr) {
  struct stat st;
  if (stat(nativePath.c_str(), &st) != 0) {
    if (error) *error = errno;
    return -1;
  }
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The lines of a file, each without its line feed; carriage returns stay
// (a name may hold one).
class RawLines {
 public:
  explicit RawLines(const std::string& nativePath) {
    fd_ = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st;
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      close(fd_);
      fd_ = -1;
      errno = EINVAL;
    }
    if (fd_ < 0) error_ = errno;
  }
  ~RawLines() {
    if (fd_ >= 0) close(fd_);
  }
  RawLines(const RawLines&) = delete;
  RawLines& operator=(const RawLines&) = delete;

  // False at the end or on a read error (error() nonzero).
  bool Next(std::string& line) {
    line.clear();
    for (;;) {
      if (pos_ < buffer_.size()) {
        size_t end = buffer_.find('\n', pos_);
        if (end != std::string::npos) {
          line.append(buffer_, pos_, end - pos_);
          pos_ = end + 1;
          return true;
        }
        line.append(buffer_, pos_, std::string::npos);
      }
      pos_ = 0;
      buffer_.resize(kBlock);
      ssize_t n = fd_ < 0 ? -1 : read(fd_, buffer_.data(), kBlock);
      while (n < 0 && errno == EINTR) n = read(fd_, buffer_.data(), kBlock);
      if (n < 0 && error_ == 0) error_ = errno;
      buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
      if (n <= 0) return !line.empty() && error_ == 0;
    }
  }
  int error() const { return error_; }

 private:
  static constexpr size_t kBlock = 1 << 20;
  int fd_ = -1;
  int error_ = 0;
  std::string buffer_;
  size_t pos_ = 0;
};

// Reads the digest file of kind at nativePath into list.digests; the
// issue when it does not fit the list.
DigestFileIssue ReadDigests(ListFile& list, DigestKind kind, const std::string& nativePath, int& error) {
  RawLines lines(nativePath);
  if (lines.error() != 0) {
    error = lines.error();
    return DigestFileIssue::kUnreadable;
  }
  list.digests.Reset(kind);
  std::array<uint8_t, 32> digest{};
  std::string line, path, expected;
  std::unordered_map<std::string, int> byPath;  // made only when the order differs
  std::vector<bool> taken(static_cast<size_t>(list.NowN));
  int next = 0;  // View::kAsRead position the next line should name
  int withCrc = 0, lineCount = 0;
  for (int i = 0; i < list.NowN; ++i) withCrc += (list.views[View::kAsRead][i]->validFields & field::kCrc) ? 1 : 0;
  while (lines.Next(line)) {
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
  if (lines.error() != 0) {
    error = lines.error();
    return DigestFileIssue::kUnreadable;
  }
  return lineCount == withCrc ? DigestFileIssue::kNone : DigestFileIssue::kCount;
}

}  // namespace

std::string DigestFilePath(const std::string& listPath, DigestKind kind) {
  return listPath + "." + std::string(DigestName(kind));
}

void AppendDigestLine(std::string& out, DigestKind kind, const uint8_t* digest, std::string_view nativePath) {
  const bool escape = NeedsEscape(kind, nativePath);
  if (escape) out.push_back('\\');
  out.append(DigestHex(digest, kind)).append("  ");
  if (!escape) {
    out.append(nativePath);
  } else {
    for (char c : nativePath) {
      if (c == '\\')
        out.append("\\\\");
      else if (c == '\n')
        out.append("\\n");
      else if (c == '\r')
        out.append("\\r");
      else
        out.push_back(c);
    }
  }
  out.push_back('\n');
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

Rc SaveDigestFile(const ListFile& list, const std::string& listPath, FileFailure* failure) {
  DigestKind kind = list.digests.kind;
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

void LoadDigestFile(ListFile& list, const std::string& listPath) {
  list.digests.Reset(DigestKind::kNone);
  list.digests.issue = DigestFileIssue::kNone;
  list.digests.file.clear();
  list.digests.error = 0;
  const int64_t listTime = ModifiedNs(listPath);
  for (DigestKind kind : kKinds) {
    const std::string native = DigestFilePath(listPath, kind);
    int error = 0;
    const int64_t digestTime = ModifiedNs(native, &error);
    if (digestTime < 0 && error == ENOENT) continue;
    DigestFileIssue issue = DigestFileIssue::kUnreadable;
    if (digestTime >= 0) {
      issue = listTime > digestTime ? DigestFileIssue::kStale : ReadDigests(list, kind, native, error);
    }
    if (issue == DigestFileIssue::kNone) return;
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
