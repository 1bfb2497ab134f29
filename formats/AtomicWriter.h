// Writes a list file so that it appears whole or not at all. The bytes go to
// an unnamed temporary file (O_TMPFILE) in the target's folder, which is
// linked into place only after every byte was written and synced: a new
// file is linked under its name, an existing one is replaced by a rename,
// which readers and other writers see as one step. A process killed while
// writing leaves nothing behind. Where the file system has no unnamed files,
// a named temporary ".quorvane-<pid>-<random>.tmp" is used instead, removed
// on failure; those of processes that no longer run are removed before the
// next save into the same folder. Where the file system has no hard links
// (FAT and exFAT, also through FUSE), an unnamed file it made all the same
// is copied to a named temporary, and a new file's name is checked to be
// free just before the rename: only a writer that takes the name in that
// instant is not noticed.
//
// Only regular files are written: a symbolic link to a regular file is
// followed (its target is replaced and the link stays); a link that points
// nowhere, a folder, a device, a FIFO or a socket is refused before anything
// is written. Every failure returns kCannotWrite and says why through FileFailure.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "FileFailure.h"

// The system calls made on the temporary file and to put it in place; tests
// replace them to simulate a full disk, a failing close or a file system
// without unnamed files, hard links or RENAME_NOREPLACE.
struct WriterCalls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*openUnnamed)(const char* folder);  // open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666)
  int (*linkat)(int fromDir, const char* from, int toDir, const char* to, int flags);
  int (*renameat2)(int fromDir, const char* from, int toDir, const char* to, unsigned int flags);
  int (*link)(const char* from, const char* to);
};
// The system's calls, for a test to change some of them.
WriterCalls SystemWriterCalls();
// Installs calls for every writer made afterwards (nullptr: the system's);
// returns the previous ones.
const WriterCalls* SetWriterCallsForTest(const WriterCalls* calls);
// Forces the named temporary file for writers made afterwards, as on a file
// system without unnamed files.
void SetNamedTemporaryForTest(bool named);

class AtomicWriter {
 public:
  AtomicWriter() = default;
  ~AtomicWriter();  // abandons an uncommitted file
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  // Prepares writing to the internal path. overwrite 0 refuses an existing
  // target (any directory entry, a dangling link included: kExists), also
  // one that appears before Commit; otherwise the last writer to commit
  // wins. Returns kOk or kCannotWrite with failure (when given) filled.
  Rc Open(const std::string& internalPath, int overwrite, FileFailure* failure = nullptr);
  // Buffers bytes; a failure is kept and reported by Commit.
  void Write(std::string_view bytes);
  // Writes the rest, syncs and puts the file in place. kOk or kCannotWrite.
  Rc Commit();
  // Drops the file; the target stays as it was.
  void Abandon();

 private:
  static constexpr size_t kFlushAt = 1 << 20;

  Rc ResolveTarget(const std::string& native, FileFailure* failure);
  Rc CreateTemporary(FileFailure* failure);
  int CreateNamedTemporary();
  bool NameTheUnnamed();
  bool CopyToNamedTemporary();
  void Flush();
  bool PutInPlace();

  const WriterCalls* calls_ = nullptr;
  FileFailure* failure_ = nullptr;
  int fd_ = -1;
  bool replace_ = false;    // the target existed at Open and is replaced by a rename
  bool overwrite_ = false;  // the target may be replaced, also one made meanwhile
  bool unnamed_ = false;    // fd_ is an O_TMPFILE file
  int error_ = 0;           // errno of the first failed write
  std::string target_;
  std::string folder_;
  std::string temp_;  // the named temporary file, while it exists
  std::string buffer_;
  mode_t mode_ = 0;
};
