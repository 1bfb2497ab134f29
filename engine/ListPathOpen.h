// Opening a path read from a list file. Such a list may come from anywhere:
// its paths are opened beneath the folder the user named and nowhere else,
// so a symbolic link there is followed only as far as it stays beneath it.
#pragma once

#include <string_view>

#include "SafeOpen.h"

// Opens nativePath ('/'-separated, relative) beneath baseFd with flags as
// OpenBeneath does, except for symbolic links: one that leads out of the
// folder (also as the file's own name) fails with EXDEV; one that stays
// beneath it is followed. Where the kernel lacks openat2 no link is followed
// at all (ELOOP).
BeneathOpen OpenListPathBeneath(int baseFd, std::string_view nativePath, int flags);
