// Which file systems keep modification times coarsely: FAT and exFAT store
// local time in 2-second steps, so copies there differ from their
// originals by a second or by whole hours. And which list the inode numbers
// of their files as the files' status gives them.
#pragma once

#include <cstdint>
#include <string>

// Whether a statfs f_type is FAT (vfat, msdos) or exFAT. A disk mounted
// through FUSE (fuseblk) does not say what it holds and counts as neither.
bool IsCoarseTimeFileSystem(int64_t statfsType);

// Whether the folder at nativePath lies on such a file system; false when
// it cannot be told.
bool OnCoarseTimeFileSystem(const std::string& nativePath);

// Whether the file system of the open folder fd lists each regular file
// with the inode number its status gives (ext2/3/4, XFS, Btrfs, tmpfs; FAT
// for one makes up numbers for files it has not loaded); false when it
// cannot be told.
bool ListsStatedInodes(int fd);
