// Shared pieces of the quorvane-cli tests: reading back the list files the
// tool wrote, and the texts it is expected to print.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "CliRunner.h"
#include "CodePage.h"
#include "CrcEngine.h"
#include "CrcTwins.h"
#include "ListFile.h"
#include "ListFormats.h"
#include "TempTree.h"

// Reads a list file the tool wrote (in the tests' time zone); nullptr when it
// cannot be read.
inline std::unique_ptr<ListFile> ReadList(const std::string& nativePath, int format) {
  ScopedTimeZone zone(kTestTimeZone);
  auto list = std::make_unique<ListFile>(0);
  Rc r = LoadListFile(*list, nativePath, "list", format, NoProgress);
  return r == Rc::kOk ? std::move(list) : nullptr;
}

// The record of a list with this native relative path, or nullptr.
inline const FileData* FindRecord(const ListFile& list, const std::string& nativeRelative) {
  std::string wanted = CodePage::NativePathToInternal(nativeRelative);
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* r = list.views[View::kAsRead][i];
    if (std::string(r->Folder()) + std::string(r->Name()) + std::string(r->Ext()) == wanted) return r;
  }
  return nullptr;
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The data-quality warning of a comparison when only CRCs are missing.
inline const char* kCrcWarning =
    "警告：比較の際、ＣＲＣが揃っていない為、正確な比較が出来ていない可能性があります。詳しくはヘルプを見て下さい。";

// A file that the scan records but that cannot be opened for reading. Root
// may read every ordinary file, but not a write-only entry of /proc/sys.
inline bool MakeUnreadableFile(const TempTree& tree, const std::string& rel) {
  std::string path = tree.Path(rel);
  if (geteuid() == 0) {
    if (symlink("/proc/sys/vm/drop_caches", path.c_str()) != 0) return false;
  } else {
    tree.CreateFile(rel, "secret");
    chmod(path.c_str(), 0);
  }
  int fd = open(path.c_str(), O_RDONLY);
  if (fd >= 0) close(fd);
  return fd < 0;
}
