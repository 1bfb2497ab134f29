// The desktop's trash for a test process, inside a temporary folder. GLib
// reads HOME and XDG_DATA_HOME once, when the trash is first used, so every
// test of a process shares this one: call TestTrash() before anything uses
// GLib (from a namespace-scope initializer). It lies in /tmp, the volume of
// the tests' files, so that GIO moves them into it and nothing leaves the
// test's folders; it goes with the process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempTree.h"

inline const TempTree& TestTrash() {
  static TempTree home;
  static const bool set =
      setenv("HOME", home.Root().c_str(), 1) == 0 && setenv("XDG_DATA_HOME", home.Path("share").c_str(), 1) == 0;
  (void)set;
  return home;
}

// The folder of the trashed files themselves.
inline std::string TestTrashFiles() {
  return TestTrash().Path("share/Trash/files");
}

// Empties the trash between tests.
inline void EmptyTestTrash() {
  std::error_code ec;
  for (const char* part : {"share/Trash/files", "share/Trash/info"}) {
    for (const auto& entry : std::filesystem::directory_iterator(TestTrash().Path(part), ec))
      std::filesystem::remove_all(entry.path(), ec);
  }
}
