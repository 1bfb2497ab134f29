// A small file system made in an image file and mounted for a test, then
// unmounted and removed. Mounting needs root and loop devices (or FUSE for
// FAT); where the machine refuses, Reason() says why and the test skips.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class LoopMount {
 public:
  // kind: ext4, btrfs, xfs or vfat. The image is sized for the kind.
  explicit LoopMount(const std::string& kind) {
    char pattern[] = "/tmp/quorvane-mount-XXXXXX";
    if (!mkdtemp(pattern)) {
      reason_ = "no temporary folder";
      return;
    }
    dir_ = pattern;
    image_ = dir_ + "/image";
    mountPoint_ = dir_ + "/mnt";
    mkdir(mountPoint_.c_str(), 0755);
    if (geteuid() != 0) {
      reason_ = "mounting needs root";
      return;
    }
    std::string mkfs = kind == "vfat" ? "mkfs.vfat" : "mkfs." + kind;
    if (!Run("command -v " + mkfs)) {
      reason_ = mkfs + " is not installed";
      return;
    }
    // btrfs and XFS refuse images below about 110 and 300 MiB.
    std::string size = kind == "xfs" ? "320M" : kind == "btrfs" ? "128M" : "32M";
    if (!Run("truncate -s " + size + " " + image_)) {
      reason_ = "no room for the image";
      return;
    }
    std::string force = kind == "ext4" ? " -F -q" : kind == "vfat" ? "" : " -f -q";
    if (!Run(mkfs + force + " " + image_)) {
      reason_ = mkfs + " failed";
      return;
    }
    if (Run("mount -o loop -t " + kind + " " + image_ + " " + mountPoint_)) {
      mounted_ = true;
    } else if (kind == "vfat" && Run("command -v fusefat") && Run("fusefat -o rw+ " + image_ + " " + mountPoint_)) {
      mounted_ = true;
      fuse_ = true;
    } else {
      reason_ = "mounting a " + kind + " image was refused (no loop device or no permission)";
    }
  }
  ~LoopMount() {
    if (mounted_) Run((fuse_ ? "fusermount -u " : "umount ") + mountPoint_);
    if (!dir_.empty()) Run("rm -rf " + dir_);
  }
  LoopMount(const LoopMount&) = delete;
  LoopMount& operator=(const LoopMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::string& Root() const { return mountPoint_; }

 private:
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  std::string dir_, image_, mountPoint_, reason_;
  bool mounted_ = false;
  bool fuse_ = false;
};
