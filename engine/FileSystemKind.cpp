#include "FileSystemKind.h"

#include <sys/vfs.h>

namespace {

constexpr int64_t kMsdosMagic = 0x4d44;      // vfat and msdos
constexpr int64_t kExfatMagic = 0x2011BAB0;  // the kernel's exFAT driver

}  // namespace

bool IsCoarseTimeFileSystem(int64_t statfsType) {
  return statfsType == kMsdosMagic || statfsType == kExfatMagic;
}

bool OnCoarseTimeFileSystem(const std::string& nativePath) {
  struct statfs info;
  if (statfs(nativePath.c_str(), &info) != 0) return false;
  return IsCoarseTimeFileSystem(static_cast<int64_t>(info.f_type));
}
