/*
 * Opens a relative path beneath a base folder descriptor without letting it leave that folder or
 * pass through a folder that is a symbolic link. OpenBeneath splits the path at its last '/',
 * opens the folder part through OpenFolderBeneath and then opens the last name with openat
 * relative to it. OpenFolderBeneath rejects an absolute path or a ".." part with EXDEV, then tries
 * openat2 with RESOLVE_BENEATH and RESOLVE_NO_SYMLINKS. When the kernel answers ENOSYS, it clears
 * the shared flag and walks the folders one part at a time. OpenBeneathAs adds CheckSameFile,
 * which keeps the descriptor only for the expected regular file.
 */
#include "SafeOpen.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

// Whether the kernel has openat2; an older one falls back to a walk of the
// folders one by one, which gives the same answers with more calls.
std::atomic<bool> haveOpenat2{true};

// Checks each '/'-separated part. For example, "a/.." and "../x" escape, while "a/..b" does not.
bool EscapesBase(std::string_view path) {
  if (!path.empty() && path.front() == '/') return true;
  // Testing start <= size also checks the empty part after a trailing slash, and lets an empty
  // path run once.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

int OpenFolderByParts(int baseFd, std::string_view folder) {
  // Opens a copy of the base so the loop can close every descriptor it steps from without closing
  // the caller's baseFd.
  int fd = openat(baseFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::string part;
  for (size_t start = 0; fd >= 0 && start < folder.size();) {
    size_t end = folder.find('/', start);
    if (end == std::string_view::npos) end = folder.size();
    part.assign(folder.substr(start, end - start));
    start = end + 1;
    // Empty parts (from "a//b" or a trailing '/') and "." stay at the current folder.
    if (part.empty() || part == ".") continue;
    int next = openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Kept before fstatat and close, which may overwrite errno.
    int error = errno;
    // A link fails as openat2 fails it, whatever the open said.
    struct stat st;
    if (next < 0 && fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) error = ELOOP;
    close(fd);
    // A failed open leaves fd negative, which ends the loop with errno set to the saved error.
    fd = next;
    errno = error;
  }
  return fd;
}

}  // namespace

int OpenFolderBeneath(int baseFd, std::string_view nativeFolder) {
  if (EscapesBase(nativeFolder)) {
    errno = EXDEV;
    return -1;
  }
  if (haveOpenat2.load(std::memory_order_relaxed)) {
    // An empty folder means the base itself, which is opened as ".".
    std::string folder(nativeFolder.empty() ? std::string_view(".") : nativeFolder);
    struct open_how how = {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    long fd = syscall(SYS_openat2, baseFd, folder.c_str(), &how, sizeof how);
    // Success and any error other than ENOSYS are final. Only ENOSYS switches this call and every
    // later one to the part-by-part walk.
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    haveOpenat2.store(false, std::memory_order_relaxed);
  }
  return OpenFolderByParts(baseFd, nativeFolder);
}

BeneathOpen OpenBeneath(int baseFd, std::string_view nativePath, int flags) {
  size_t slash = nativePath.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : nativePath.substr(0, slash);
  std::string name(slash == std::string_view::npos ? nativePath : nativePath.substr(slash + 1));
  BeneathOpen out;
  // "a/" gives an empty name and EISDIR. "a/.." and "/x" give EXDEV. Without checking the whole
  // path, "/x" would split into folder "" and name "x" and open x beneath the base.
  if (name.empty() || name == "." || name == ".." || EscapesBase(nativePath)) {
    out.error = name.empty() ? EISDIR : EXDEV;
    return out;
  }
  int dirFd = OpenFolderBeneath(baseFd, folder);
  if (dirFd < 0) {
    out.error = errno;
    return out;
  }
  // No O_NOFOLLOW here, so a link as the last name is followed.
  out.fd = openat(dirFd, name.c_str(), flags | O_CLOEXEC);
  if (out.fd < 0) out.error = errno;
  // The folder descriptor is closed on both success and failure; only out.fd passes to the caller.
  close(dirFd);
  return out;
}

BeneathOpen CheckSameFile(int fd, const FileIdentity& expected) {
  struct stat st;
  BeneathOpen out;
  // On a failed fstat, error keeps its errno. On a mismatch, error stays 0, which Replaced()
  // reports. The fd is closed in both cases.
  if (fstat(fd, &st) != 0) {
    out.error = errno;
  } else if (S_ISREG(st.st_mode) && st.st_dev == expected.device && st.st_ino == expected.inode) {
    out.fd = fd;
    return out;
  }
  close(fd);
  return out;
}

BeneathOpen OpenBeneathAs(int baseFd, std::string_view nativePath, int flags, const FileIdentity& expected) {
  BeneathOpen out = OpenBeneath(baseFd, nativePath, flags);
  return out.Ok() ? CheckSameFile(out.fd, expected) : out;
}
