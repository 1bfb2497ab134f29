/*
 * Parses and writes the lines of GNU and BSD checksum manifests. ParseChecksumLine strips the
 * escape mark and tries the BSD form through ParseTagged for a line starting with an upper-case
 * letter. Otherwise it reads the GNU form, where the digest's length picks the kind through
 * KindOfHexLength; both forms undo name escapes through Unescape. ReadChecksumManifest runs each
 * line that is not a comment through it and narrows the manifest's kind line by line, and
 * AppendChecksumLine writes the GNU form back.
 */
#include "ChecksumManifest.h"

namespace {

// The kind a GNU line's digest length gives, and the kind the same length
// could be as well.
DigestKind KindOfHexLength(size_t digits, DigestKind& alternative) {
  alternative = DigestKind::kNone;
  switch (digits) {
    case 16: return DigestKind::kXxh64;
    // 32 digits fit MD5 or XXH128: MD5 is returned and XXH128 is kept as the alternative, for
    // ReadChecksumManifest to settle.
    case 32: alternative = DigestKind::kXxh128; return DigestKind::kMd5;
    case 40: return DigestKind::kSha1;
    case 64: return DigestKind::kSha256;
    case 128: alternative = DigestKind::kBlake2b512; return DigestKind::kSha512;
    default: return DigestKind::kNone;
  }
}

// Undoes the escapes of a line that started with '\': "\\", "\n", "\r".
bool Unescape(std::string_view name, std::string& out) {
  out.clear();
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\') {
      out.push_back(name[i]);
      continue;
    }
    // A backslash as the last byte has nothing to escape; it and any escape other than the three
    // fail the whole line.
    if (++i == name.size()) return false;
    switch (name[i]) {
      case '\\': out.push_back('\\'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      default: return false;
    }
  }
  return true;
}

bool ParseTagged(std::string_view line, bool escaped, ChecksumLine& out) {
  for (DigestKind kind : kDigestKinds) {
    const std::string_view tag = DigestTag(kind);
    // The size test leaves at least one byte after " (", and the " (" test makes the tag end
    // exactly there. A matched tag therefore decides the line: any failure below returns false
    // without trying the other tags.
    if (line.size() <= tag.size() + 2 || line.substr(0, tag.size()) != tag || line.substr(tag.size(), 2) != " (")
      continue;
    // The name runs to the last ')', as `sha256sum -c` reads it.
    const size_t close = line.rfind(')');
    if (close == std::string_view::npos || close < tag.size() + 2) return false;
    std::string_view rest = line.substr(close + 1);
    if (rest.substr(0, 3) != " = ") return false;
    if (!ParseHexDigest(rest.substr(3), DigestSize(kind), out.digest)) return false;
    std::string_view name = line.substr(tag.size() + 2, close - tag.size() - 2);
    out.kind = kind;
    out.tagged = true;
    if (!escaped) {
      out.path.assign(name);
      return !name.empty();
    }
    return Unescape(name, out.path) && !out.path.empty();
  }
  return false;
}

}  // namespace

bool ParseChecksumLine(std::string_view line, ChecksumLine& out) {
  out = ChecksumLine();
  const bool escaped = !line.empty() && line.front() == '\\';
  if (escaped) line.remove_prefix(1);
  // Only a line starting with A to Z can carry a tag, and an "XXH3_" line is xxhsum's GNU form, so
  // it skips this. A line the tagged parse refuses is still tried as a GNU line.
  if (!line.empty() && line.front() >= 'A' && line.front() <= 'Z' && line.substr(0, 5) != "XXH3_")
    if (ParseTagged(line, escaped, out)) return true;
  bool xxh3 = line.substr(0, 5) == "XXH3_";
  if (xxh3) line.remove_prefix(5);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos || space + 2 > line.size()) return false;
  if (line[space + 1] != ' ' && line[space + 1] != '*') return false;
  DigestKind alternative = DigestKind::kNone;
  // After "XXH3_" only 16 digits are taken. Other lengths map through KindOfHexLength: for
  // example, 128 digits give SHA-512 with BLAKE2b-512 as the alternative.
  DigestKind kind = xxh3 ? (space == 16 ? DigestKind::kXxh3 : DigestKind::kNone) : KindOfHexLength(space, alternative);
  if (kind == DigestKind::kNone || !ParseHexDigest(line.substr(0, space), DigestSize(kind), out.digest)) return false;
  std::string_view name = line.substr(space + 2);
  if (name.empty()) return false;
  out.kind = kind;
  out.alternative = alternative;
  if (!escaped) {
    out.path.assign(name);
    return true;
  }
  return Unescape(name, out.path) && !out.path.empty();
}

bool LooksLikeChecksumLine(std::string_view line) {
  ChecksumLine parsed;
  return ParseChecksumLine(line, parsed);
}

void ReadChecksumManifest(RecordLines& lines, RecordBuilder& builder, ToolRecord& record) {
  std::string_view line;
  ChecksumLine parsed;
  // The kinds every line read so far may be: the first, and the one it may
  // be as well until a line tells them apart.
  DigestKind kind = DigestKind::kNone, alternative = DigestKind::kNone;
  while (lines.Next(line)) {
    const size_t text = line.find_first_not_of(" \t");
    if (text == std::string_view::npos || line[text] == '#') continue;
    if (!ParseChecksumLine(line, parsed)) {
      builder.Issue(lines.Number(), RecordProblem::kBadLine);
      continue;
    }
    if (kind == DigestKind::kNone) {
      kind = parsed.kind;
      alternative = parsed.alternative;
    } else {
      auto fits = [&parsed](DigestKind k) {
        return k != DigestKind::kNone && (k == parsed.kind || k == parsed.alternative);
      };
      // For example, a first line of 32 digits leaves MD5 and XXH128. Another such line fits both
      // and keeps them. A tagged MD5 line fits only the first and drops the alternative. A tagged
      // XXH128 line fits only the second, which becomes the kind. A line that fits neither is an
      // issue and changes nothing.
      const bool first = fits(kind), second = fits(alternative);
      if (!first && !second) {
        builder.Issue(lines.Number(), RecordProblem::kBadLine);
        continue;
      }
      kind = first ? kind : alternative;
      alternative = first && second ? alternative : DigestKind::kNone;
    }
    RecordEntry entry;
    entry.path = std::move(parsed.path);
    entry.digests.emplace_back(parsed.kind, parsed.digest);
    builder.Add(lines.Number(), std::move(entry));
  }
  // Both kinds of an ambiguous length have digests of one size.
  builder.TakeDigestsAs(kind);
  // This is still set only when every accepted line fit both kinds, as in a manifest of 32-digit
  // GNU lines alone.
  record.ambiguous = alternative;
}

void AppendChecksumLine(std::string& out, DigestKind kind, const uint8_t* digest, std::string_view nativePath) {
  // The xxh kinds escape only for a line feed; the others also escape for a backslash or a
  // carriage return. Once a line is escaped, all three bytes are escaped, whichever one set it
  // off, as Unescape expects.
  const bool escape = kind == DigestKind::kXxh128 || kind == DigestKind::kXxh64 || kind == DigestKind::kXxh3
                          ? nativePath.find('\n') != std::string_view::npos
                          : nativePath.find_first_of("\\\n\r") != std::string_view::npos;
  if (escape) out.push_back('\\');
  out.append(DigestHex(digest, kind)).append("  ");
  for (char c : nativePath) {
    if (escape && c == '\\')
      out.append("\\\\");
    else if (escape && c == '\n')
      out.append("\\n");
    else if (escape && c == '\r')
      out.append("\\r");
    else
      out.push_back(c);
  }
  out.push_back('\n');
}
