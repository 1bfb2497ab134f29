#include "SafeOpen.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace {

// Whether every component is a name: no "..", not absolute, not empty.
bool PlainRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return path.back() != '/';
}

long OpenAt2(int dirFd, const std::string& path, int flags, uint64_t resolve) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.resolve = resolve;
  long fd;
  do {
    fd = syscall(SYS_openat2, dirFd, path.c_str(), &how, sizeof how);
  } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
  return fd;
}

int Refuse(int error) {
  errno = error;
  return -1;
}

// The folder part of path (without its last '/'), or "" for a name alone.
std::string_view FolderPart(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view NamePart(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

int OpenBeneathByFolders(int baseFd, std::string_view relative, int flags, BeneathLinks links) {
  if (!PlainRelative(relative)) return Refuse(EXDEV);
  int dirFd = baseFd;
  std::string_view rest = relative;
  for (size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
    if (slash == 0) continue;
    std::string component(rest.substr(0, slash));
    int next = openat(dirFd, component.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = errno;
    if (dirFd != baseFd) close(dirFd);
    if (next < 0) return Refuse(error);
    dirFd = next;
  }
  std::string name(rest);
  int finalFlags = flags | O_CLOEXEC | (links == BeneathLinks::kStayBeneath ? O_NOFOLLOW : 0);
  int fd = openat(dirFd, name.c_str(), finalFlags);
  int error = errno;
  if (dirFd != baseFd) close(dirFd);
  return fd < 0 ? Refuse(error) : fd;
}

int OpenBeneath(int baseFd, std::string_view relative, int flags, BeneathLinks links) {
  if (!PlainRelative(relative)) return Refuse(EXDEV);
  long fd;
  if (links == BeneathLinks::kStayBeneath) {
    fd = OpenAt2(baseFd, std::string(relative), flags, RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS);
  } else {
    std::string_view folder = FolderPart(relative);
    if (folder.empty()) {
      std::string name(relative);
      fd = openat(baseFd, name.c_str(), flags | O_CLOEXEC);
      return static_cast<int>(fd);
    }
    long dirFd = OpenAt2(baseFd, std::string(folder), O_PATH | O_DIRECTORY,
                         RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS);
    if (dirFd >= 0) {
      std::string name(NamePart(relative));
      fd = openat(static_cast<int>(dirFd), name.c_str(), flags | O_CLOEXEC);
      int error = errno;
      close(static_cast<int>(dirFd));
      return fd < 0 ? Refuse(error) : static_cast<int>(fd);
    }
    fd = dirFd;
  }
  // Kernels before 5.6 have no openat2; a seccomp filter may refuse it too.
  if (fd < 0 && (errno == ENOSYS || errno == EPERM)) return OpenBeneathByFolders(baseFd, relative, flags, links);
  return static_cast<int>(fd);
}
