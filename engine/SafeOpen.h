// Opening a path read from a list beneath the folder it is relative to. A
// list's path is data, not a place to go: it never leaves the base folder
// (no "..", no absolute path) and none of its folders may be a symbolic
// link, so a folder swapped for a link after a walk cannot lead the reader
// elsewhere. The file's own name is opened as the walk records it: a
// symbolic link to a file stands for the file it points to.
#pragma once

#include <string_view>

#include "FileIdentity.h"

// What opening a file beneath a folder gave. The caller owns and closes fd.
struct BeneathOpen {
  int fd = -1;               // open when Ok()
  int error = 0;             // errno of the step that failed; 0 when another file stands at the path
  bool throughLink = false;  // a symbolic link on the way was followed
  bool Ok() const { return fd >= 0; }
  // Opened, but not the file expected (another file, or no regular file):
  // fd is closed.
  bool Replaced() const { return fd < 0 && error == 0; }
};

// Opens the folder nativeFolder ('/'-separated, "" for the base itself)
// beneath baseFd as an O_PATH descriptor, following no symbolic link.
// Returns the descriptor, or -1 with errno set: EXDEV for an absolute path
// or a ".." component, ELOOP for a component that is a symbolic link, or
// the errno of the open.
int OpenFolderBeneath(int baseFd, std::string_view nativeFolder);

// Opens nativePath ('/'-separated, relative) beneath baseFd with flags
// (O_CLOEXEC is added): its folder part as OpenFolderBeneath, its last
// name relative to that folder, a link there followed.
BeneathOpen OpenBeneath(int baseFd, std::string_view nativePath, int flags);

// OpenBeneath, then checks that the opened file is a regular file with the
// identity expected (as a walk saw it); another file is Replaced().
BeneathOpen OpenBeneathAs(int baseFd, std::string_view nativePath, int flags, const FileIdentity& expected);

// Takes fd (open, owned) and keeps it when it is a regular file with the
// identity expected; otherwise closes it: Replaced(), or the errno of a
// failed status call.
BeneathOpen CheckSameFile(int fd, const FileIdentity& expected);
