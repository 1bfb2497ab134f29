// Writes a list file so that it appears whole or not at all: the bytes go to
// a temporary file in the target's folder, which replaces the target only
// after every byte was written, synced and the file closed without error. A
// failure leaves an existing target untouched and removes the temporary file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// The system calls made on the temporary file; tests replace them to
// simulate a full disk or a failing close.
struct WriterCalls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
};
// Installs calls for every writer made afterwards (nullptr: the system's);
// returns the previous ones.
const WriterCalls* SetWriterCallsForTest(const WriterCalls* calls);

class AtomicWriter {
 public:
  AtomicWriter() = default;
  ~AtomicWriter();  // abandons an uncommitted file
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  // Prepares writing to the internal path. overwrite 0 refuses an existing
  // target (any directory entry, a dangling link included). Returns 0 or
  // -996 (exists without overwrite, or the temporary file cannot be made).
  int Open(const std::string& internalPath, int overwrite);
  // Buffers bytes; a failure is kept and reported by Commit.
  void Write(std::string_view bytes);
  // Writes the rest, syncs, closes and renames over the target. 0 or -996.
  int Commit();

 private:
  static constexpr size_t kFlushAt = 1 << 20;

  void Flush();
  void Abandon();

  const WriterCalls* calls_ = nullptr;
  int fd_ = -1;
  bool overwrite_ = false;
  bool failed_ = false;
  std::string target_;
  std::string temp_;
  std::string buffer_;
};
