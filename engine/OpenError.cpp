/*
 * Asks again, via stat and then opendir or open, why a path fails to open; each handle opened is
 * closed at once.
 */
#include "OpenError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int NativeOpenError(const std::string& nativePath, bool folder) {
  struct stat st {};
  if (stat(nativePath.c_str(), &st) != 0) return errno;
  if (folder) {
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    DIR* dir = opendir(nativePath.c_str());
    if (!dir) return errno;
    closedir(dir);
    return 0;
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // A FIFO or device is never opened here, since opening it could block.
  if (!S_ISREG(st.st_mode)) return 0;
  const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}
