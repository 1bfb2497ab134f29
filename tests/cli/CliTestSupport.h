// Shared pieces of the quorvane-cli tests: reading back the list files the
// tool wrote, and the texts it is expected to print.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// Whether the --json streams in the files are valid against the shipped
// JSON Schema, as python3-jsonschema checks them (tests/cli/json-schema-check.py);
// report, when given, receives the validator's words.
inline bool ValidAgainstSchema(const std::vector<std::string>& streams, std::string* report = nullptr) {
  // Debian's interpreter, which python3-jsonschema serves, before any other.
  const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  std::string command = python + " '" QUORVANE_SOURCE_DIR "/tests/cli/json-schema-check.py' '" QUORVANE_SOURCE_DIR
                                 "/schema/quorvane-cli.schema.json'";
  for (const std::string& stream : streams) command += " '" + stream + "'";
  const std::string words = streams.front() + ".report";
  command += " > '" + words + "' 2>&1";
  const bool valid = std::system(command.c_str()) == 0;
  if (report) *report = ReadBytes(words);
  std::remove(words.c_str());
  return valid;
}

// Sets an environment variable for the runs a test starts (such as the
// HOME and XDG_DATA_HOME through which GIO finds the trash), and restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};
