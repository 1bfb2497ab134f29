// What a file is, as opposed to where it is named: on one machine, its
// device and inode. Hard links and a symbolic link with its target are one
// file under several names.
#pragma once

#include <sys/types.h>

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const FileIdentity&) const = default;
};
