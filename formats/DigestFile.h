// The digest file beside a list file: "LIST.lft.xxh128" or "LIST.lft.sha256",
// one line per record holding a CRC, in View::kAsRead order, in the format of the
// standard tools (hash, two spaces, the native path relative to the listed
// folder), so that `xxh128sum -c` / `sha256sum -c` run in the listed folder
// verify the files with nothing of ours.
//
// Names: sha256 lines follow coreutils (a name holding a backslash, a line
// feed or a carriage return is written escaped, `\\`, `\n`, `\r`, on a line
// that starts with a backslash). xxh128 lines follow xxh128sum, which writes
// names as they are: only a name holding a line feed, which no unescaped
// line can carry, is written in the escaped form.
//
// A list and its digest file never disagree unnoticed:
// - a writer holds the lock of the pair (DigestPairLock) while it removes
//   the old digest files, puts the list in place and writes its digest
//   file, each atomically: two writers of one list follow one another, and
//   a writer cut short between the list and its digest file (killed, a
//   power cut) leaves a list with no digest file, never with the old one,
//   whatever the file system's time resolution;
// - a reader takes a digest file only when the list is not newer than it
//   (a list edited or replaced by other means), when the list stayed the
//   same file while both were read, and when its paths and count are the
//   list's.
#pragma once

#include <string>
#include <string_view>

#include "Digest.h"
#include "FileFailure.h"
#include "ListFile.h"

// Paths of list files and digest files are native (the file system's
// bytes); list.digests.file keeps the internal form, as every text of a list.
//
// The native path of the digest file of kind beside the list file at
// listPath.
std::string DigestFilePath(const std::string& listPath, DigestKind kind);

// One line of a digest file, with its line feed, for the native relative
// path.
void AppendDigestLine(std::string& out, DigestKind kind, const uint8_t* digest, std::string_view nativePath);
// Parses a line (without its line feed) of a digest file of kind: false
// when it is not one. digest receives DigestSize(kind) bytes.
bool ParseDigestLine(std::string_view line, DigestKind kind, uint8_t* digest, std::string& nativePath);

// After the list file at listPath was put in place: writes the digest file
// of the list's kind atomically and removes the digest file of any other
// kind, or, when the list keeps no digests (or some record with a CRC has
// none), removes every digest file beside it. Returns kOk or kCannotWrite (the digest
// file of the kind is removed then, so it cannot stand beside the new list).
Rc SaveDigestFile(const ListFile& list, const std::string& listPath, FileFailure* failure = nullptr);

// The lock of a list file and its digest files: an exclusive lock of the
// folder that holds them (flock), held from before the list is put in place
// until its digest file is. Where the folder cannot be locked (a file
// system without locks), the writer goes on without it.
class DigestPairLock {
 public:
  DigestPairLock() = default;
  ~DigestPairLock();
  DigestPairLock(const DigestPairLock&) = delete;
  DigestPairLock& operator=(const DigestPairLock&) = delete;

  // Waits for the lock of the list file at listPath. kOk (also without a
  // lock where none can be had) or kStopped: a stop was requested while
  // waiting (StopRequest.h).
  Rc Take(const std::string& listPath);

 private:
  int fd_ = -1;
};

// Removes every digest file beside the list file at listPath.
void RemoveDigestFiles(const std::string& listPath);

// What tells one list file from another at one path: its device, inode,
// size and times. known is false when the path cannot be examined.
struct ListFileIdentity {
  bool known = false;
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modifiedNs = 0, changedNs = 0;
  bool operator==(const ListFileIdentity&) const = default;
};
ListFileIdentity ListFileIdentityOf(const std::string& listPath);

// After the list was read from listPath: takes the digests of a digest file
// beside it (xxh128 before sha256) when it is not stale and lists exactly
// the records holding a CRC, in View::kAsRead order. read, when known, is the
// identity of listPath taken before the list was read: a list file that is
// no longer that file once the digest file was read was replaced meanwhile
// (stale). Otherwise the list keeps no digests and list.digests.issue /
// file / error say why.
void LoadDigestFile(ListFile& list, const std::string& listPath, const ListFileIdentity& read = {});

// The kind of the digest file beside listPath that is present and not older
// than the list, kNone when there is none: what a folder compared with the
// list needs to compute, known before the list is read.
DigestKind DigestKindBeside(const std::string& listPath);
