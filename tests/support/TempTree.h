// A temporary folder tree for tests, built from declarations and removed
// with everything below it when the object goes.
#pragma once

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempTree {
 public:
  TempTree() {
    char pattern[] = "/tmp/quorvane-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~TempTree() {
    std::error_code ec;
    // Unreadable folders made by a test must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
    }
    chmod(root_.c_str(), 0755);
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Absolute native path of the root, without a trailing '/'.
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& rel) const { return root_ + "/" + rel; }

  // Creates rel (and its folders) with the given content; mtime when not 0.
  std::string CreateFile(const std::string& rel, const std::string& content = "", time_t mtime = 0) const {
    std::string full = Path(rel);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << content;
    if (mtime != 0) SetTime(rel, mtime);
    return full;
  }
  std::string CreateDir(const std::string& rel) const {
    std::string full = Path(rel);
    std::filesystem::create_directories(full);
    return full;
  }
  void SetTime(const std::string& rel, time_t mtime) const {
    struct timeval tv[2] = {{mtime, 0}, {mtime, 0}};
    utimes(Path(rel).c_str(), tv);
  }

 private:
  std::string root_;
};

// Pins the local time zone for the life of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool hadOld_ = false;
  std::string old_;
};
