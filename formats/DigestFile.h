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
// A list and its digest file never disagree unnoticed: the digest file is
// written after its list is in place, each atomically, so a list that is
// newer than its digest file (a save cut short between the two, a list
// edited or replaced by other means) is stale and its digest file is not
// taken; neither is one whose paths or count differ from the list's.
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

// After the list was read from listPath: takes the digests of a digest file
// beside it (xxh128 before sha256) when it is not stale and lists exactly
// the records holding a CRC, in View::kAsRead order. Otherwise the list keeps no
// digests and list.digests.issue / file / error say why.
void LoadDigestFile(ListFile& list, const std::string& listPath);

// The kind of the digest file beside listPath that is present and not older
// than the list, kNone when there is none: what a folder compared with the
// list needs to compute, known before the list is read.
DigestKind DigestKindBeside(const std::string& listPath);
