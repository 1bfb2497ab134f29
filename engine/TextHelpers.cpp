#include "TextHelpers.h"

#include <cstdio>

#include "CodePage.h"

namespace {

// The magnitude of value grouped by thousands, with a leading '-' when
// negative (sizes are never negative; the sign is kept rather than garbled).
std::string Grouped(int64_t value) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Length in bytes of the character at text[i]: 2 for a lead byte followed
// by another byte, else 1.
inline size_t CharLength(std::string_view text, size_t i) {
  return (CodePage::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1] != '\0') ? 2
                                                                                                                   : 1;
}

// Reads the decimal number of the width (at most 4) bytes at text[pos] as
// strtol does from their first byte: white space, one sign, digits up to
// the first other byte; the field ends at its own width. Written out
// because strtol was a tenth of the reading of a big list.
int ReadNumber(std::string_view text, size_t pos, size_t width) {
  const char* p = text.data() + pos;
  const char* end = p + width;
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int value = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  return negative ? -value : value;
}

}  // namespace

std::string FormatSize(int64_t value) {
  // Up to 10^12 the columns are those of the file table: 13, or 15 from
  // 10^9 up; beyond, every digit is grouped and the column widens.
  return PadLeft(Grouped(value), value >= 1000000000 ? 15 : 13);
}

std::string FormatGrouped64(int64_t value) {
  return Grouped(value);
}

bool ParseDate(std::string_view text, std::tm& tm) {
  size_t yearWidth;
  if (text.size() == 17)
    yearWidth = 2;
  else if (text.size() == 19)
    yearWidth = 4;
  else
    return false;
  int year = ReadNumber(text, 0, yearWidth);
  size_t p = yearWidth + 1;
  tm.tm_year = yearWidth == 4 ? year - 1900 : year;
  tm.tm_mon = ReadNumber(text, p, 2) - 1;
  tm.tm_mday = ReadNumber(text, p + 3, 2);
  tm.tm_hour = ReadNumber(text, p + 6, 2);
  tm.tm_min = ReadNumber(text, p + 9, 2);
  tm.tm_sec = ReadNumber(text, p + 12, 2);
  tm.tm_isdst = -1;
  return true;
}

int FindChar(std::string_view text, char c) {
  for (size_t i = 0; i < text.size();) {
    size_t len = CharLength(text, i);
    if (len == 1 && text[i] == c) return static_cast<int>(i);
    i += len;
  }
  return -1;
}

int CountChar(std::string_view text, char c) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    size_t len = CharLength(text, i);
    if (len == 1 && text[i] == c) ++count;
    i += len;
  }
  return count;
}

std::string LastFolderName(std::string_view path) {
  // Walking backwards needs to know which bytes are single-byte characters;
  // only a forward pass can tell.
  std::string single(path.size(), 0);
  for (size_t i = 0; i < path.size();) {
    size_t len = CharLength(path, i);
    if (len == 1) single[i] = 1;
    i += len;
  }
  long end = -1, start = 0;
  for (long i = static_cast<long>(path.size()) - 1; i >= 0; --i) {
    const auto at = static_cast<size_t>(i);
    if (!single[at]) continue;
    char c = path[at];
    if (end < 0) {
      if (c == '\\' || c == ':') end = i;
    } else if (c == ':') {
      end = i;
    } else if (c == '\\') {
      start = i + 1;
      break;
    }
  }
  if (end < 0) return std::string();
  return std::string(path.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

std::string DirPart(std::string_view path) {
  if (path.size() > 260) return std::string();
  size_t cut = 0;
  for (size_t i = 0; i < path.size();) {
    size_t len = CharLength(path, i);
    if (len == 1 && path[i] == '\\') cut = i + 1;
    i += len;
  }
  return std::string(path.substr(0, cut));
}

size_t FileNameStart(std::string_view path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); i += CharLength(path, i)) {
    if (path[i] == '\\') start = i + 1;
  }
  return start;
}

std::string SplitExt(std::string_view text, std::string& name, std::string& ext) {
  // A dot is never the second byte of a double-byte character.
  size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    name.assign(text);
    ext.clear();
  } else {
    name.assign(text.substr(0, dot));
    ext.assign(text.substr(dot));
  }
  return name;
}

std::string FormatLocalTime(int64_t seconds, char dateSeparator) {
  time_t t = static_cast<time_t>(seconds);
  std::tm tm{};
  char buf[64];
  // "%H:%M:%S" is what "%X" gives in the C locale; spelled out so that a
  // locale set by the GUI cannot change the written form.
  const char* format = dateSeparator == '-' ? "%Y-%m-%d %H:%M:%S" : "%Y/%m/%d %H:%M:%S";
  if (!localtime_r(&t, &tm) || std::strftime(buf, sizeof buf, format, &tm) == 0) {
    std::snprintf(buf, sizeof buf, "0000%c00%c00 00:00:00", dateSeparator, dateSeparator);
  }
  return buf;
}

int64_t LocalToSeconds(std::tm tm) {
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}
