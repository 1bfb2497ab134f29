/*
 * Converts record values to and from their list-file text. ParseNumber does the shared reading of
 * white space, sign, 0x prefix and saturating digits. ParseUnsigned32 and ParseSize each narrow
 * its result in their own way. The Append functions add decimals, CRCs and local times to the end
 * of a string.
 */
#include "FieldText.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>

namespace {

inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // 99 is above any base, so a byte that is neither a letter nor a digit ends the number.
  return 99;
}

struct Parsed {
  bool negative = false;
  uint64_t magnitude = 0;  // saturated at UINT64_MAX
};

Parsed ParseNumber(std::string_view text, int base) {
  Parsed result;
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) result.negative = text[i++] == '-';
  // The prefix is skipped only when a hex digit follows it: "0x" or "0xg" reads the '0', stops at
  // 'x' and gives 0.
  if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      DigitValue(text[i + 2]) < 16) {
    i += 2;
  }
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  const auto radix = static_cast<uint64_t>(base);
  for (; i < text.size(); ++i) {
    const int value = DigitValue(text[i]);
    if (value >= base) break;
    const auto digit = static_cast<uint64_t>(value);
    // Saturates as magnitude * base + digit > kMax would tell, without a
    // division for every digit.
    uint64_t shifted = 0;
    // Once the value is saturated, the next multiplication by a base of 2 or more overflows again,
    // so the value stays at UINT64_MAX.
    if (__builtin_mul_overflow(result.magnitude, radix, &shifted) ||
        __builtin_add_overflow(shifted, digit, &result.magnitude)) {
      result.magnitude = kMax;
    }
  }
  return result;
}

uint32_t To32(const Parsed& number) {
  // Saturation comes before the sign: "-5000000000" gives 0xFFFFFFFF, "-1" gives 0u - 1 =
  // 0xFFFFFFFF, and "-2" gives 0xFFFFFFFE.
  if (number.magnitude > 0xFFFFFFFFu) return 0xFFFFFFFFu;
  uint32_t value = static_cast<uint32_t>(number.magnitude);
  return number.negative ? 0u - value : value;
}

void AppendTwo(std::string& out, int value) {
  out.push_back(static_cast<char>('0' + value / 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

uint32_t ParseUnsigned32(std::string_view text, int base) {
  return To32(ParseNumber(text, base));
}

int64_t ParseSize(std::string_view text) {
  Parsed number = ParseNumber(text, 10);
  // For example, "-1" becomes 4294967295.
  if (number.negative) return To32(number);
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  return static_cast<int64_t>(number.magnitude > kMax ? kMax : number.magnitude);
}

bool IsCrcHex(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  // The prefix is skipped whenever a byte follows it. That byte and all the rest must then be hex
  // digits, so trailing white space fails.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
  return i < text.size() && std::all_of(text.begin() + i, text.end(), [](char c) { return DigitValue(c) < 16; });
}

bool IsBlank(std::string_view text) {
  // Only spaces count; a tab makes the text not blank.
  return text.find_first_not_of(' ') == std::string_view::npos;
}

void AppendDecimal(std::string& out, int64_t value, size_t width) {
  char digits[24];
  // 24 bytes hold any int64, whose longest form, its sign included, is 20 bytes.
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  size_t length = static_cast<size_t>(end - digits);
  if (length < width) out.append(width - length, ' ');
  out.append(digits, length);
}

void AppendCrc(std::string& out, uint16_t crc) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(crc >> shift) & 0xF]);
}

bool AppendLocalTime(std::string& out, int64_t seconds, char sep) {
  time_t t = static_cast<time_t>(seconds);
  std::tm tm;
  if (!localtime_r(&t, &tm)) return false;
  int year = tm.tm_year + 1900;
  // Year 0 is no date of the calendar the readers convert with: a time
  // before year 1 is written as missing, as one after 9999 is.
  if (year < 1 || year > 9999) return false;
  // Two pairs write the year in four digits; for example, 987 is written as "09" and "87".
  AppendTwo(out, year / 100);
  AppendTwo(out, year % 100);
  out.push_back(sep);
  AppendTwo(out, tm.tm_mon + 1);
  out.push_back(sep);
  AppendTwo(out, tm.tm_mday);
  out.push_back(' ');
  AppendTwo(out, tm.tm_hour);
  out.push_back(':');
  AppendTwo(out, tm.tm_min);
  out.push_back(':');
  AppendTwo(out, tm.tm_sec);
  return true;
}
