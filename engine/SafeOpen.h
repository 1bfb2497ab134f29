// Opening a file named by a list. A path read from a list is data, not a
// place to go: it is opened only beneath a folder the user named, never
// through "..", as an absolute path, or through a symbolic link that leads
// out of that folder.
#pragma once

#include <string_view>

// What may be followed below the folder.
enum class BeneathLinks {
  kStayBeneath,  // links anywhere on the path, as long as they resolve beneath the folder
  kFinalOnly,    // no link in the folder part (a walk never enters one); the file itself may be one
};

// Opens the native relative path ('/' between its components) beneath the
// folder open as baseFd (O_PATH is enough), with flags (O_CLOEXEC is
// added). An empty or absolute path, a ".." component, and a path that a
// link leads out of the folder are refused with EXDEV. Where the kernel
// lacks openat2 the path is opened one folder at a time and no link is
// followed where kStayBeneath allows one (ELOOP; ENOTDIR for a folder).
// Returns the descriptor or -1 with errno set.
int OpenBeneath(int baseFd, std::string_view relative, int flags, BeneathLinks links = BeneathLinks::kStayBeneath);

// The form OpenBeneath takes without openat2.
int OpenBeneathByFolders(int baseFd, std::string_view relative, int flags, BeneathLinks links);
