#include "ListPathOpen.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

BeneathOpen OpenListPathBeneath(int baseFd, std::string_view nativePath, int flags) {
  BeneathOpen out = OpenBeneath(baseFd, nativePath, flags | O_NOFOLLOW);
  if (out.Ok() || out.error != ELOOP) return out;
  // A symbolic link on the way (the path itself passed OpenBeneath's
  // checks): the kernel follows it only while it stays beneath the folder.
  open_how how = {};
  how.flags = static_cast<__u64>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  std::string path(nativePath);
  long fd = syscall(SYS_openat2, baseFd, path.c_str(), &how, sizeof how);
  if (fd >= 0) {
    out.fd = static_cast<int>(fd);
    out.error = 0;
    out.throughLink = true;
  } else if (errno != ENOSYS) {
    out.error = errno;
  }
  return out;
}
