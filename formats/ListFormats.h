// Reading and writing lists as list files, and the choice of the format from
// a file name. Formats: 1 old list file (".lf", '|'-separated), 2 list table
// (".lft", fixed columns), 3 list table with comparison results (".lft",
// test mode only). Files are Shift-JIS byte for byte, CR LF line ends.
//
// Paths of list files are native (the file system's bytes, '/' separated);
// only what goes into a list is internal text (CodePage.h): LFReadFrom
// keeps the internal form of the path read. Every operation returns a result
// code of ResultCodes.h and shows nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FileFailure.h"
#include "ListFile.h"

namespace format {
inline constexpr int kOldList = 1;
inline constexpr int kListTable = 2;
inline constexpr int kListTableEx = 3;
}  // namespace format

// What an open request asks for.
enum class OpenKind {
  kListTable = 0,    // ".lft"
  kOldList = 1,      // ".lf"
  kOther = 2,        // any other extension: list table, then old list file
  kFolder = 3,       // make a new list from a folder
  kListTableEx = 4,  // ".lft" chosen in the open dialog in test mode
};

// The message shown when a save name has neither extension.
inline constexpr const char* kExtensionMessage = "拡張子はlft(推奨)かlfにして下さい";

// Reads nativePath into a freshly constructed list: records appended to
// View::kAsRead, then View::kDuplicates, LFName := name, LFReadFrom := the internal form of
// nativePath, LFState := 1.
// Returns kOk, kCannotOpen, kStopped, kBadFormat, kNoRecords (no record) or kBadArgument (bad format); on
// kCannotOpen failure (when given) holds the errno. A digest file beside the list
// gives the records their digests (DigestFile.h: LoadDigestFile).
Rc LoadListFile(ListFile& list, const std::string& nativePath, const std::string& name, int format,
                const Progress& progress, FileFailure* failure = nullptr);
// The end every read shares: a failed result as it is, kNoRecords for no record,
// else View::kDuplicates, LFName := name and LFReadFrom := readFrom, and 0.
Rc FinishListLoad(ListFile& list, Rc result, const std::string& name, const std::string& readFrom);
// Writes View::kAsRead positions 0 .. NowN - 1. overwrite 0 refuses an existing file
// with kCannotWrite and leaves it untouched; an existing file is replaced only when
// every byte was written (temporary file + rename). A failed write (disk
// full, no permission) leaves any existing file as it was and returns kCannotWrite.
// Only regular files are written (AtomicWriter.h); a list with a name the
// format cannot hold is refused before anything is written (SaveCheck.h).
// stop is polled for every record: nonzero drops the file and returns kStopped.
// Returns kOk, kCannotWrite, kStopped or kBadArgument; failure (when given) says why. The list's
// digest file is then written beside it, or removed when the list keeps no
// digests (DigestFile.h: SaveDigestFile).
Rc SaveListFile(const ListFile& list, const std::string& nativePath, int format, int overwrite,
                FileFailure* failure = nullptr, const Progress& stop = {});

Rc ReadOldListFile(ListFile& list, const std::string& nativePath, const Progress& progress,
                   FileFailure* failure = nullptr);
Rc WriteOldListFile(const ListFile& list, const std::string& nativePath, int overwrite, FileFailure* failure = nullptr,
                    const Progress& stop = {});
Rc ReadListTable(ListFile& list, const std::string& nativePath, const Progress& progress,
                 FileFailure* failure = nullptr);
Rc WriteListTable(const ListFile& list, const std::string& nativePath, int overwrite, FileFailure* failure = nullptr,
                  const Progress& stop = {});
Rc ReadListTableEx(ListFile& list, const std::string& nativePath, const Progress& progress,
                   FileFailure* failure = nullptr);
Rc WriteListTableEx(const ListFile& list, const std::string& nativePath, int overwrite, FileFailure* failure = nullptr,
                    const Progress& stop = {});

// The open kind of a file name by its extension (letter case ignored):
// ".lf" -> kOldList, ".lft" -> kListTable (kListTableEx when
// testModeInOpenDialog), else kOther.
OpenKind OpenKindForFile(std::string_view fileName, bool testModeInOpenDialog);
// The format an open kind reads first: kOldList -> old list file,
// kListTableEx -> list table with comparison results, else list table.
int FormatForOpenKind(OpenKind kind);
// Whether a failed read of this kind is tried again as an old list file.
bool RetryAsOldList(OpenKind kind, Rc result);
// Reads with the kind's format and, for kOther and kBadFormat, again as an
// old list file (the list must be fresh; a failed first read adds no record
// in that case). kFolder and unknown kinds: kBadArgument.
[[nodiscard]] Rc LoadListFileByKind(ListFile& list, const std::string& nativePath, const std::string& name,
                                    OpenKind kind, const Progress& progress, FileFailure* failure = nullptr);
// The start-up file rule: ".lf" -> kOldList, ".lft" -> kListTable, anything
// else none (not read at all).
std::optional<OpenKind> StartupKindForFile(std::string_view fileName);
// The format a save writes for a file name: ".lf" -> 1, ".lft" -> 2 (3 when
// withComparison); any other extension -> RcValue(kBadArgument) (show
// kExtensionMessage).
int SaveFormatForFile(std::string_view fileName, bool withComparison);
