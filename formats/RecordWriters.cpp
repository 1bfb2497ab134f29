/*
 * Turns a list's records, taken in View::kAsRead order, into the text of another tool's record and
 * hands that text to a caller's sink in pieces. Every writer appends to the one buffer of a Chunks
 * object, which passes the buffer on once it holds kChunk bytes and once more at the end; the
 * first false from the sink ends the writing. mtree goes through WriteMtree, which sorts the paths
 * and opens and closes folder entries around the files; the other formats write one line per
 * record. For the manifests and hashdeep a record without the needed digest is left out and
 * collected in skipped; mtree writes such a record without its digest and collects it too.
 */
#include "RecordWriters.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "ChecksumManifest.h"
#include "CodePage.h"
#include "HashdeepFile.h"
#include "MtreeFile.h"

namespace {

// The folder goes through the path conversion and the name and extension through the plain one;
// WriteMtree later splits the result at '/'.
std::string NativePath(const FileData& record) {
  std::string out;
  CodePage::AppendInternalPathToNative(out, record.Folder());
  CodePage::AppendInternalToNative(out, record.Name());
  CodePage::AppendInternalToNative(out, record.Ext());
  return out;
}

// Hands out buffers of about this size.
constexpr size_t kChunk = 1 << 16;

// Flush hands the buffer to sink only once it holds at least kChunk bytes, or whenever always is
// set, and clears it afterwards. After sink returns false, ok_ stays false and every later Flush
// returns false without calling sink again.
class Chunks {
 public:
  explicit Chunks(const std::function<bool(std::string_view)>& sink) : sink_(sink) {}
  std::string& buffer() { return buffer_; }
  bool Flush(bool always = false) {
    // With always set, sink is called even when the buffer is empty.
    if (!ok_ || (!always && buffer_.size() < kChunk)) return ok_;
    ok_ = sink_(buffer_);
    buffer_.clear();
    return ok_;
  }

 private:
  // Held by reference: the function object must outlive this Chunks.
  const std::function<bool(std::string_view)>& sink_;
  std::string buffer_;
  bool ok_ = true;
};

// A field holding none of comma, quote, CR or LF goes out bare; any other is quoted with each
// quote doubled, so a"b,c becomes "a""b,c".
void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

// Writes the path, the size, the time in UTC and the CRC as four uppercase hexadecimal digits; an
// mtime of 0 with a CRC of 0x1A2 gives ",0,1970-01-01T00:00:00Z,01A2". Size, time and CRC are
// written whether or not they are valid; CheckRecordWrite is what asks for them.
void AppendCsvLine(std::string& out, const FileData& r) {
  AppendCsvField(out, NativePath(r));
  char text[64];
  std::time_t seconds = static_cast<std::time_t>(r.mtime);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char when[32];
  // The 20 characters of this form and the NUL fit in when.
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
  std::snprintf(text, sizeof text, ",%lld,%s,%04X\r\n", static_cast<long long>(r.size), when, r.crc);
  out.append(text);
}

// The mtree file: folders entered and left in path order.
bool WriteMtree(const ListFile& list, Chunks& out, std::vector<const FileData*>& skipped) {
  // Paths are paired with their records so that the sort below reorders both together.
  std::vector<std::pair<std::string, const FileData*>> files;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* r = list.views[View::kAsRead][i];
    files.emplace_back(NativePath(*r), r);
  }
  // Files of a folder, then its folders: a '/' sorts before every other
  // byte for this.
  std::sort(files.begin(), files.end(), [](const auto& x, const auto& y) {
    // The key maps '/' to 0 and every other byte to its unsigned value plus one, so "a/b/c" sorts
    // before "a/b.txt" ('/' keys 0, '.' keys 47). Because the order is lexicographic, all paths
    // under one folder prefix stay adjacent, which lets the walk below enter each folder once.
    return std::lexicographical_compare(
        x.first.begin(), x.first.end(), y.first.begin(), y.first.end(), [](char a, char b) {
          auto key = [](char c) { return c == '/' ? 0 : static_cast<unsigned char>(c) + 1; };
          return key(a) < key(b);
        });
  });
  // Digests are written only when the list keeps SHA-256; otherwise no record goes to skipped.
  const bool sha = list.digests.kind == DigestKind::kSha256;
  std::string& b = out.buffer();
  b.append("#mtree\n/set type=file\n. type=dir\n");
  // A stack of the folder names currently entered; each one is closed later by one ".." line.
  std::vector<std::string> at;  // the folders entered
  for (const auto& [path, r] : files) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits off the folder components; start ends at the file name, so "a/b/c.txt" gives parts
    // {a, b} and start 4.
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
      parts.push_back(path.substr(start, slash - start));
    // With at {a, x} and parts {a, b}, common is 1: one ".." leaves x, then "b type=dir" enters b.
    size_t common = 0;
    while (common < at.size() && common < parts.size() && at[common] == parts[common]) ++common;
    for (; at.size() > common; at.pop_back()) b.append("..\n");
    for (size_t i = common; i < parts.size(); ++i) {
      AppendVisName(b, parts[i]);
      b.append(" type=dir\n");
      at.push_back(parts[i]);
    }
    AppendVisName(b, std::string_view(path).substr(start));
    if (r->validFields & field::kSize) b.append(" size=").append(std::to_string(r->size));
    // A record without a SHA-256 digest is still written, with its size only, and also reported in
    // skipped.
    if (sha) {
      if (const uint8_t* digest = list.digests.Of(*r))
        b.append(" sha256digest=").append(DigestHex(digest, DigestKind::kSha256));
      else
        skipped.push_back(r);
    }
    b.push_back('\n');
    // Flushing per file hands bytes over only once the buffer reaches kChunk.
    if (!out.Flush()) return false;
  }
  // Climbs out of every folder still open, so the file ends back at the top.
  for (; !at.empty(); at.pop_back()) b.append("..\n");
  return out.Flush(true);
}

}  // namespace

namespace {

// One table serves both RecordFormatOfName and RecordFormatName; kNone has no entry, so its name
// comes out as "".
constexpr std::pair<std::string_view, RecordFormat> kFormatNames[] = {{"sha256sum", RecordFormat::kSha256sum},
                                                                      {"xxh128sum", RecordFormat::kXxh128sum},
                                                                      {"mtree", RecordFormat::kMtree},
                                                                      {"hashdeep", RecordFormat::kHashdeep},
                                                                      {"csv", RecordFormat::kCsv}};

}  // namespace

// The match is exact and case-sensitive.
bool RecordFormatOfName(std::string_view name, RecordFormat& format) {
  for (const auto& [text, value] : kFormatNames) {
    if (name == text) {
      format = value;
      return true;
    }
  }
  return false;
}

std::string_view RecordFormatName(RecordFormat format) {
  for (const auto& [text, value] : kFormatNames)
    if (value == format) return text;
  return "";
}

// mtree and CSV need no digest: mtree takes one only when present, and CSV carries the CRC
// instead.
DigestKind DigestKindForFormat(RecordFormat format) {
  switch (format) {
    case RecordFormat::kSha256sum:
    case RecordFormat::kHashdeep: return DigestKind::kSha256;
    case RecordFormat::kXxh128sum: return DigestKind::kXxh128;
    default: return DigestKind::kNone;
  }
}

// The digest kind is checked before the fields; CSV needs size, time and CRC valid on every record
// because AppendCsvLine writes them unchecked.
RecordWriteCheck CheckRecordWrite(const ListFile& list, RecordFormat format) {
  const DigestKind kind = DigestKindForFormat(format);
  if (kind != DigestKind::kNone && list.digests.kind != kind) return RecordWriteCheck::kNeedsDigest;
  if (format == RecordFormat::kCsv) {
    const uint32_t needed = field::kSize | field::kTime | field::kCrc;
    for (int i = 0; i < list.NowN; ++i)
      if ((list.views[View::kAsRead][i]->validFields & needed) != needed) return RecordWriteCheck::kNeedsFields;
  }
  return RecordWriteCheck::kOk;
}

bool WriteRecordFormat(const ListFile& list, RecordFormat format, const std::function<bool(std::string_view)>& sink,
                       std::vector<const FileData*>& skipped) {
  Chunks out(sink);
  if (format == RecordFormat::kMtree) return WriteMtree(list, out, skipped);
  const DigestKind kind = DigestKindForFormat(format);
  std::string& b = out.buffer();
  if (format == RecordFormat::kHashdeep) AppendHashdeepHeader(b, kind);
  if (format == RecordFormat::kCsv) b.append("path,size,mtime,crc\r\n");
  for (int i = 0; i < list.NowN; ++i) {
    const FileData& r = *list.views[View::kAsRead][i];
    // CSV needs no digest, so digest stays null and no record is skipped.
    const uint8_t* digest = kind == DigestKind::kNone ? nullptr : list.digests.Of(r);
    if (kind != DigestKind::kNone && !digest) {
      skipped.push_back(&r);
      continue;
    }
    if (format == RecordFormat::kCsv)
      AppendCsvLine(b, r);
    else if (format == RecordFormat::kHashdeep)
      AppendHashdeepLine(b, r.size, kind, digest, "./" + NativePath(r));
    else
      AppendChecksumLine(b, kind, digest, NativePath(r));
    if (!out.Flush()) return false;
  }
  return out.Flush(true);
}
