// Why a list file or a folder cannot be opened: readers and walks report
// only that they failed, so the front ends ask once more, the same way,
// before they word the failure.
#pragma once

#include <cerrno>
#include <string>

// The errno of opening nativePath as a folder (folder true) or as a file to
// read; 0 when it opens now, and for a file that is neither a regular file
// nor a folder (nothing is opened that could block, as a FIFO would).
int NativeOpenError(const std::string& nativePath, bool folder);

// Whether an errno of opening says that the path is not there at all
// (rather than there but not to be opened).
inline bool IsMissingError(int error) {
  return error == ENOENT || error == ENOTDIR;
}
