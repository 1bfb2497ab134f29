#include "CliOutput.h"

#include <unistd.h>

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

namespace {

std::string MaskControls(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

std::string ForStdout(std::string text) {
  static const bool terminal = isatty(STDOUT_FILENO) == 1;
  return terminal ? MaskControls(std::move(text)) : text;
}

std::string ForStderr(std::string text) {
  static const bool terminal = isatty(STDERR_FILENO) == 1;
  return terminal ? MaskControls(std::move(text)) : text;
}

std::string RecordPath(const FileData& record) {
  std::string internal(record.Folder());
  internal.append(record.Name());
  internal.append(record.Ext());
  return CodePage::InternalPathToUtf8(internal);
}

std::string MarkForOutput(int state) {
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
    std::snprintf(crc, sizeof crc, "%04X", record.crc);
    object.Str("crc", crc);
  } else {
    object.Null("crc");
  }
}

std::string SystemReason(int error) {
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
