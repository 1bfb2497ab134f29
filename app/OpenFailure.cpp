#include "OpenFailure.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "CodePage.h"
#include "FileFailure.h"

int OpenError(const std::string& internalPath, bool folder) {
  const std::string native = CodePage::InternalPathToNative(internalPath);
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) return errno;
  if (folder) {
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    DIR* dir = opendir(native.c_str());
    if (!dir) return errno;
    closedir(dir);
    return 0;
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return 0;
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

QString ReasonSuffix(int error) {
  if (error == 0) return QString();
  return QStringLiteral("（") + QString::fromUtf8(SystemReasonJa(error)) + QStringLiteral("）");
}
