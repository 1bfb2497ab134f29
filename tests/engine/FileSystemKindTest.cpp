// Which file systems keep modification times coarsely.
#include "FileSystemKind.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSystemKindTest, FatAndExfatAreTheCoarseTimeFileSystems) {
  EXPECT_TRUE(IsCoarseTimeFileSystem(0x4d44));
  EXPECT_TRUE(IsCoarseTimeFileSystem(0x2011BAB0));
  EXPECT_FALSE(IsCoarseTimeFileSystem(0xEF53));      // ext4
  EXPECT_FALSE(IsCoarseTimeFileSystem(0x01021994));  // tmpfs
  EXPECT_FALSE(IsCoarseTimeFileSystem(0x65735546));  // fuseblk: could be anything
  EXPECT_FALSE(OnCoarseTimeFileSystem("/nonexistent/folder"));
}

}  // namespace
