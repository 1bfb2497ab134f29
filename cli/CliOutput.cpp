/*
 * Writes program output through stdio: lines and zero-ended paths to standard output, and errors
 * and notes to standard error. Before writing to standard error they flush standard output, so
 * text already printed comes first where both streams share a terminal. Text for either stream is
 * escaped only when isatty says it is a terminal, decided once per stream. Other helpers turn a
 * record into its native path, its mark text or status word, and its JSON fields, and build the
 * warning that lists a list's missing fields.
 */
#include "CliOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "CliText.h"
#include "CodePage.h"
#include "JsonLine.h"

void OutLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

bool FlushOutput() {
  // ferror is sticky, so a failed write from any earlier OutLine also makes this false.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void PrintError(std::string_view text) {
  std::fflush(stdout);
  std::string line = "quorvane-cli: ";
  line.append(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void PrintNote(std::string_view text) {
  std::fflush(stdout);
  std::string line(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void OutNullTerminated(std::string_view path) {
  std::fwrite(path.data(), 1, path.size(), stdout);
  std::fputc('\0', stdout);
}

namespace {

// The escape of a control character or of a byte outside UTF-8.
void AppendByteEscape(std::string& out, unsigned char c) {
  // Common controls and '\' get their named escapes; any other byte gets \x and two uppercase hex
  // digits, so ESC becomes \x1B.
  static const char kHex[] = "0123456789ABCDEF";
  const char* named = nullptr;
  switch (c) {
    case '\a': named = "\\a"; break;
    case '\b': named = "\\b"; break;
    case '\t': named = "\\t"; break;
    case '\n': named = "\\n"; break;
    case '\v': named = "\\v"; break;
    case '\f': named = "\\f"; break;
    case '\r': named = "\\r"; break;
    case '\\': named = "\\\\"; break;
  }
  if (named) {
    out += named;
    return;
  }
  out += "\\x";
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // n is 0 when no valid UTF-8 sequence starts at i; that byte is then escaped alone.
    size_t n = Utf8SequenceLength(text, i);
    // C1 controls (U+0080-U+009F) drive terminals as C0 ones do.
    bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    // An escaped sequence goes out byte by byte: U+0085, the bytes C2 85, becomes \xC2\x85.
    if (n == 0 || c < 0x20 || c == 0x7F || c == '\\' || c1) {
      for (size_t k = 0; k < std::max<size_t>(n, 1); ++k)
        AppendByteEscape(out, static_cast<unsigned char>(text[i + k]));
      i += std::max<size_t>(n, 1);
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  return out;
}

std::string ForStdout(std::string text) {
  // isatty is asked once; later output reuses the answer.
  static const bool terminal = isatty(STDOUT_FILENO) == 1;
  return terminal ? EscapeForTerminal(text) : text;
}

std::string ForStderr(std::string text) {
  static const bool terminal = isatty(STDERR_FILENO) == 1;
  return terminal ? EscapeForTerminal(text) : text;
}

std::string RecordPath(const FileData& record) {
  std::string path;
  // Folder, then name, then extension, each converted from the internal form to native bytes.
  CodePage::AppendInternalPathToNative(path, record.Folder());
  CodePage::AppendInternalToNative(path, record.Name());
  CodePage::AppendInternalToNative(path, record.Ext());
  return path;
}

std::string MarkForOutput(int state) {
  // Only states 1 to 7 and 9 have a mark text; any other gives "".
  bool hasMark = (state >= 1 && state <= 7) || state == 9;
  return hasMark ? MarkText(state) : "";
}

const char* MarkStatus(int state) {
  switch (state) {
    case mark::kSame: return "same";
    case mark::kMissing: return "missing";
    case mark::kSmaller: return "smaller";
    case mark::kLarger: return "larger";
    case mark::kCrcDiff: return "content";
    case mark::kOlder: return "older";
    case mark::kNewer: return "newer";
    case mark::kTimeDiff: return "time";
    default: return "";
  }
}

void AddRecordFields(JsonObject& object, const FileData& record) {
  if (record.validFields & field::kSize)
    object.Int("size", record.size);
  else
    object.Null("size");
  if (record.validFields & field::kTime)
    object.Int("mtime", record.mtime);
  else
    object.Null("mtime");
  if (record.validFields & field::kCrc) {
    char crc[8];
    // The CRC is written in uppercase hex, zero-padded to at least four digits.
    std::snprintf(crc, sizeof crc, "%04X", record.crc);
    object.Str("crc", crc);
  } else {
    object.Null("crc");
  }
}

std::string SystemReason(int error) {
  // 0 gives "", so callers can append the result without testing it first.
  if (error == 0) return "";
  return TrFormat(clitext::kReason, {std::strerror(error)});
}

std::vector<std::string> MissingFields(uint32_t validFields) {
  std::vector<std::string> missing;
  if (!(validFields & field::kSize)) missing.push_back("size");
  if (!(validFields & field::kCrc)) missing.push_back("crc");
  if (!(validFields & field::kTime)) missing.push_back("time");
  return missing;
}

std::string FieldWarning(const char* pattern, uint32_t validFields) {
  std::string items;
  // Adds the translated name of each missing field, joined by the translated separator, always in
  // the order size, crc, time.
  auto add = [&](uint32_t bit, const char* name) {
    if (validFields & bit) return;
    if (!items.empty()) items += Tr(clitext::kListSeparator);
    items += Tr(name);
  };
  add(field::kSize, clitext::kWarnSize);
  add(field::kCrc, clitext::kWarnCrc);
  add(field::kTime, clitext::kWarnTime);
  if (items.empty()) return "";
  return TrFormat(pattern, {items});
}
