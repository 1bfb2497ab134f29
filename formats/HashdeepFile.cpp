/*
 * Reads hashdeep digest listings into a RecordBuilder and writes them in the same shape. A "%%%% "
 * column line is parsed by ReadColumns into a Columns layout that is kept across lines. Each later
 * data line is split by ReadLine using that layout, and the builder gets either the entry or a
 * kBadLine issue with the reader's line number. The writer side emits the header for size, one
 * digest and filename, then one line per file in that order.
 */
#include "HashdeepFile.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

enum class Column : uint8_t { kSize, kDigest, kOther };

// kinds and digests run in parallel, one entry per column before the file name, with kNone in
// digests for non-digest columns; valid is set only when the last column is filename.
struct Columns {
  std::vector<Column> kinds;  // all but the file name, which comes last
  std::vector<DigestKind> digests;
  bool valid = false;
};

// "%%%% size,md5,sha256,filename".
bool ReadColumns(std::string_view names, Columns& columns) {
  columns = Columns();
  size_t at = 0;
  for (;;) {
    const size_t comma = names.find(',', at);
    std::string_view name = names.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    // The last name must be filename: "size,md5,filename" gives size and digest columns and valid
    // true, while "size,md5" gives false.
    if (comma == std::string_view::npos) return columns.valid = name == "filename";
    DigestKind kind = DigestKind::kNone;
    if (name == "size") {
      columns.kinds.push_back(Column::kSize);
    } else if ((name == "md5" || name == "sha1" || name == "sha256") && DigestKindOfName(name, kind)) {
      columns.kinds.push_back(Column::kDigest);
    } else if (name == "filename" || name.empty()) {
      return false;
    } else {
      columns.kinds.push_back(Column::kOther);  // tiger, whirlpool: not known here
    }
    columns.digests.push_back(kind);
    at = comma + 1;
  }
}

bool ParseSize(std::string_view text, int64_t& size) {
  // Only the digits 0 to 9, between 1 and 19 of them, so a sign, a space or an empty field is
  // refused.
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  size = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return true;
}

bool ReadLine(std::string_view line, const Columns& columns, RecordEntry& entry) {
  size_t at = 0;
  for (size_t i = 0; i < columns.kinds.size(); ++i) {
    const size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) return false;
    std::string_view value = line.substr(at, comma - at);
    at = comma + 1;
    if (columns.kinds[i] == Column::kSize) {
      if (!ParseSize(value, entry.size)) return false;
      entry.hasSize = true;
    } else if (columns.kinds[i] == Column::kDigest) {
      DigestBytes digest{};
      if (!ParseHexDigest(value, DigestSize(columns.digests[i]), digest)) return false;
      entry.digests.emplace_back(columns.digests[i], digest);
    }
  }
  // Everything after the known columns is the path, commas included: with columns
  // size,md5,filename, the line "5,<md5>,a,b" gives the path "a,b".
  entry.path.assign(line.substr(at));
  return true;
}

}  // namespace

void ReadHashdeepFile(RecordLines& lines, RecordBuilder& builder) {
  std::string_view line;
  Columns columns;
  while (lines.Next(line)) {
    if (line.empty() || line.substr(0, 2) == "##") continue;
    if (line.substr(0, 5) == "%%%% ") {
      std::string_view rest = line.substr(5);
      if (rest.substr(0, 9) == "HASHDEEP-") continue;
      // A bad column line leaves columns reset and invalid, so every data line after it is
      // reported as bad until a good column line comes.
      if (!ReadColumns(rest, columns)) builder.Issue(lines.Number(), RecordProblem::kBadLine);
      continue;
    }
    RecordEntry entry;
    if (!columns.valid || !ReadLine(line, columns, entry)) {
      builder.Issue(lines.Number(), RecordProblem::kBadLine);
      continue;
    }
    builder.Add(lines.Number(), std::move(entry));
  }
}

void AppendHashdeepHeader(std::string& out, DigestKind kind) {
  out.append("%%%% HASHDEEP-1.0\n%%%% size,").append(DigestName(kind)).append(",filename\n");
}

void AppendHashdeepLine(std::string& out, int64_t size, DigestKind kind, const uint8_t* digest,
                        std::string_view nativePath) {
  out.append(std::to_string(size)).push_back(',');
  out.append(DigestHex(digest, kind)).push_back(',');
  out.append(nativePath).push_back('\n');
}
