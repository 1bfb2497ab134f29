/*
 * Tells file systems apart by the f_type that statfs and fstatfs report, compared with named magic
 * values. FAT and exFAT count as coarse in time, and ext, XFS, Btrfs and tmpfs count as listing
 * the inode numbers that the files' status gives.
 */
#include "FileSystemKind.h"

#include <sys/vfs.h>

namespace {

constexpr int64_t kMsdosMagic = 0x4d44;      // vfat and msdos
constexpr int64_t kExfatMagic = 0x2011BAB0;  // the kernel's exFAT driver
constexpr int64_t kExtMagic = 0xEF53;        // ext2, ext3, ext4
constexpr int64_t kXfsMagic = 0x58465342;
constexpr int64_t kBtrfsMagic = 0x9123683E;
constexpr int64_t kTmpfsMagic = 0x01021994;

}  // namespace

bool IsCoarseTimeFileSystem(int64_t statfsType) {
  return statfsType == kMsdosMagic || statfsType == kExfatMagic;
}

bool OnCoarseTimeFileSystem(const std::string& nativePath) {
  struct statfs info;
  // When statfs fails, the answer is false rather than an error.
  if (statfs(nativePath.c_str(), &info) != 0) return false;
  return IsCoarseTimeFileSystem(static_cast<int64_t>(info.f_type));
}

bool ListsStatedInodes(int fd) {
  struct statfs info;
  if (fstatfs(fd, &info) != 0) return false;
  const auto type = static_cast<int64_t>(info.f_type);
  return type == kExtMagic || type == kXfsMagic || type == kBtrfsMagic || type == kTmpfsMagic;
}
