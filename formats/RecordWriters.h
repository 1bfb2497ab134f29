// A list written as another tool's record: a checksum manifest in the form
// of sha256sum or xxh128sum, an mtree file, a hashdeep file, or a
// CSV table. Paths are the files' native bytes relative to the listed
// folder.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "ListFile.h"

enum class RecordFormat : uint8_t { kNone, kSha256sum, kXxh128sum, kMtree, kHashdeep, kCsv };

// "sha256sum", "xxh128sum", "mtree", "hashdeep", "csv".
bool RecordFormatOfName(std::string_view name, RecordFormat& format);
// The name of a format, as RecordFormatOfName reads it; "" for kNone.
std::string_view RecordFormatName(RecordFormat format);

// The digest kind the format needs of the list (kNone: none); mtree takes
// SHA-256 digests when the list keeps them and needs none.
DigestKind DigestKindForFormat(RecordFormat format);

enum class RecordWriteCheck : uint8_t {
  kOk,
  kNeedsDigest,  // the list keeps no digests of the kind the format needs
  kNeedsFields,  // CSV: some record lacks its size, time or CRC
};
RecordWriteCheck CheckRecordWrite(const ListFile& list, RecordFormat format);

// Writes the list (view 0 for the manifests, hashdeep and CSV; folder by
// folder for mtree), handing the bytes to sink piece by piece; a false from
// sink stops. A record without the digest the format needs is left out
// and appended to skipped. Returns false when sink stopped.
// - sha256sum / xxh128sum: the GNU form of the tool (`sha256sum -c`).
// - mtree: "/set type=file", the folders as "name type=dir" ... "..", each
//   file with size= and sha256digest= when the list holds them; names in
//   the octal escapes of vis(3). Times are left out: a list keeps whole
//   seconds, and `mtree -f` compares nanoseconds.
// - hashdeep: the header for size, sha256 and the file name, paths "./...".
// - CSV (RFC 4180, CR LF): path,size,mtime,crc; the time in UTC as
//   YYYY-MM-DDTHH:MM:SSZ, the CRC as four hexadecimal digits; a field
//   holding a comma, a quote, CR or LF is quoted with its quotes doubled.
bool WriteRecordFormat(const ListFile& list, RecordFormat format, const std::function<bool(std::string_view)>& sink,
                       std::vector<const FileData*>& skipped);
