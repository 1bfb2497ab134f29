// Reading and writing lists as list files, and the choice of the format from
// a file name. Formats: 1 old list file (".lf", '|'-separated), 2 list table
// (".lft", fixed columns), 3 list table with comparison results (".lft",
// test mode only). Files are Shift-JIS byte for byte, CR LF line ends.
//
// Paths are internal texts (CodePage.h): '\' separated, CP932 bytes; they are
// turned into native paths only for the system calls. Every operation
// returns a result code of ResultCodes.h and shows nothing.
#pragma once

#include <string>
#include <string_view>

#include "FileFailure.h"
#include "ListFile.h"

namespace format {
inline constexpr int kOldList = 1;
inline constexpr int kListTable = 2;
inline constexpr int kListTableEx = 3;
}  // namespace format

// What an open request asks for (the controller's "kind").
namespace openkind {
inline constexpr int kListTable = 0;    // ".lft"
inline constexpr int kOldList = 1;      // ".lf"
inline constexpr int kOther = 2;        // any other extension: list table, then old list file
inline constexpr int kFolder = 3;       // make a new list from a folder
inline constexpr int kListTableEx = 4;  // ".lft" chosen in the open dialog in test mode
}  // namespace openkind

// The message shown when a save name has neither extension.
inline constexpr const char* kExtensionMessage = "拡張子はlft(推奨)かlfにして下さい";

// Reads path into a freshly constructed list: records appended to view 0,
// then view 1, LFName := name, LFReadFrom := path, LFState := 1.
// Returns kOk, kCannotOpen, kStopped, kBadFormat, kNoRecords (no record) or kBadArgument (bad format); on
// kCannotOpen failure (when given) holds the errno. A digest file beside the list
// gives the records their digests (DigestFile.h: LoadDigestFile).
Rc LoadListFile(ListFile& list, const std::string& path, const std::string& name, int format, const Progress& progress,
                FileFailure* failure = nullptr);
// The end every read shares: a failed result as it is, kNoRecords for no record,
// else view 1, LFName := name and LFReadFrom := readFrom, and 0.
Rc FinishListLoad(ListFile& list, Rc result, const std::string& name, const std::string& readFrom);
// Writes view 0 positions 0 .. NowN - 1. overwrite 0 refuses an existing file
// with kCannotWrite and leaves it untouched; an existing file is replaced only when
// every byte was written (temporary file + rename). A failed write (disk
// full, no permission) leaves any existing file as it was and returns kCannotWrite.
// Only regular files are written (AtomicWriter.h); a list with a name the
// format cannot hold is refused before anything is written (SaveCheck.h).
// stop is polled for every record: nonzero drops the file and returns kStopped.
// Returns kOk, kCannotWrite, kStopped or kBadArgument; failure (when given) says why. The list's
// digest file is then written beside it, or removed when the list keeps no
// digests (DigestFile.h: SaveDigestFile).
Rc SaveListFile(const ListFile& list, const std::string& path, int format, int overwrite,
                FileFailure* failure = nullptr, const Progress& stop = {});

Rc ReadOldListFile(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure = nullptr);
Rc WriteOldListFile(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure = nullptr,
                    const Progress& stop = {});
Rc ReadListTable(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure = nullptr);
Rc WriteListTable(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure = nullptr,
                  const Progress& stop = {});
Rc ReadListTableEx(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure = nullptr);
Rc WriteListTableEx(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure = nullptr,
                    const Progress& stop = {});

// The open kind of a file name by its extension (letter case ignored):
// ".lf" -> 1, ".lft" -> 0 (4 when testModeInOpenDialog), else 2.
int OpenKindForFile(std::string_view fileName, bool testModeInOpenDialog);
// The format an open kind reads first: 1 -> 1, 4 -> 3, else 2.
int FormatForOpenKind(int kind);
// Whether a failed read of this kind is tried again as an old list file.
bool RetryAsOldList(int kind, Rc result);
// Reads with the kind's format and, for kind 2 and kBadFormat, again as format 1
// (the list must be fresh; a failed first read adds no record in that case).
// Kind 3 (a folder) and unknown kinds: kBadArgument.
Rc LoadListFileByKind(ListFile& list, const std::string& path, const std::string& name, int kind,
                      const Progress& progress, FileFailure* failure = nullptr);
// The start-up file rule: ".lf" -> 1, ".lft" -> 0, anything else -> -1
// (not read at all).
int StartupKindForFile(std::string_view fileName);
// The format a save writes for a file name: ".lf" -> 1, ".lft" -> 2 (3 when
// withComparison); any other extension -> RcValue(kBadArgument) (show
// kExtensionMessage).
int SaveFormatForFile(std::string_view fileName, bool withComparison);
