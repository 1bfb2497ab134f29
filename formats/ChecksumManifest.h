// Checksum manifests as md5sum, sha1sum, sha256sum, sha512sum, b2sum and
// xxhsum write them: the GNU form ("HASH  name", "HASH *name", and a line
// starting with '\' whose name escapes '\\', '\n' and '\r') and the BSD
// form ("SHA256 (name) = HASH"). Lines starting with '#' and blank lines
// are comments, as for `sha256sum -c`.
#pragma once

#include <string>
#include <string_view>

#include "RecordBuilder.h"

struct ChecksumLine {
  DigestKind kind = DigestKind::kNone;
  // A GNU line of 32 or 128 digits: the other kind its length fits
  // (XXH3-128, BLAKE2b-512), which it may be as well.
  DigestKind alternative = DigestKind::kNone;
  bool tagged = false;  // the BSD form (its kind is named)
  DigestBytes digest{};
  std::string path;  // native, unescaped
};

// Parses one line (without its line end). False when it is no digest line
// of a kind known here, or its digest has the wrong length or is not
// hexadecimal. A GNU line's kind is the first its length fits (MD5 for 32
// digits, SHA-512 for 128).
bool ParseChecksumLine(std::string_view line, ChecksumLine& out);
// Whether line is a digest line (for telling a manifest by its content).
bool LooksLikeChecksumLine(std::string_view line);

// Reads the manifest's lines into builder. Its kind is that of its first
// digest line, as the one tool that checks it has one: a line of another
// kind is not one of its lines (an issue, as `sha256sum -c` calls an MD5
// line improperly formatted). Sets record.ambiguous when every line may be
// of either of two kinds.
void ReadChecksumManifest(RecordLines& lines, RecordBuilder& builder, ToolRecord& record);

// One line in the GNU form of the kind's tool: escaped as coreutils does
// (sha256sum, md5sum, ...) when the name holds '\', a line feed or a
// carriage return; xxh128sum escapes only a line feed, which no plain line
// can carry.
void AppendChecksumLine(std::string& out, DigestKind kind, const uint8_t* digest, std::string_view nativePath);
