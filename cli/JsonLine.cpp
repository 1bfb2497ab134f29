/*
 * Validates UTF-8 one sequence at a time, encodes base64, and writes JSON string literals that
 * keep valid multibyte sequences as they are and escape the rest. JsonObject builds an object's
 * body as text, key after key, and Text adds the braces. Name adds a base64 copy when the bytes
 * are not valid UTF-8.
 */
#include "JsonLine.h"

#include <algorithm>
#include <cstdint>

size_t Utf8SequenceLength(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  size_t n;
  // lo and hi bound the second byte; the tighter bounds for E0, ED, F0 and F4 reject overlong
  // forms, surrogates and code points above U+10FFFF, so ED A0 80 fails because A0 > 9F.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c < 0x80) return 1;
  // C0 and C1 only begin overlong two-byte forms, so they fall to the final else with F5 to FF and
  // lone continuation bytes.
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of text is invalid.
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return n;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Base64(std::string_view bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for each started group of three bytes: 5 bytes make 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    // Packs three bytes into 24 bits, filling with zeros past the end.
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes need n + 1 digits, and the rest of the four are '='; one byte 0x4D gives group
    // 0x4D0000 and "TQ==".
    for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=');
  }
  return out;
}

namespace {

// The escape of a byte that cannot stand as it is in a JSON string.
void AppendEscape(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (c >= 0x80) {
        out += "\\ufffd";  // not part of valid UTF-8
      } else {
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
      }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  // Runs of bytes that stand as they are go in with one append each: a
  // path is usually one run.
  out.push_back('"');
  size_t run = 0, i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Printable ASCII other than quote and backslash stays in the current run.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // A valid multibyte sequence stays in the run whole.
      if (size_t n = Utf8SequenceLength(text, i); n > 0) {
        i += n;
        continue;
      }
    }
    // Flushes the run that ends before the byte to escape.
    out.append(text.data() + run, i - run);
    AppendEscape(out, c);
    // The run restarts after the escaped byte; an invalid sequence is checked again from its next
    // byte, so each byte that starts no valid sequence becomes its own U+FFFD.
    run = ++i;
  }
  out.append(text.data() + run, i - run);
  out.push_back('"');
}

void JsonObject::Key(std::string_view key) {
  // The separator goes in only before the second and later keys.
  if (!text_.empty()) text_ += ", ";
  AppendJsonString(text_, key);
  text_ += ": ";
}

JsonObject& JsonObject::Str(std::string_view key, std::string_view value) {
  Key(key);
  AppendJsonString(text_, value);
  return *this;
}

JsonObject& JsonObject::Name(std::string_view key, std::string_view nativeBytes) {
  Str(key, nativeBytes);
  // The key itself is always written, with U+FFFD where needed; the _bytes key follows only for
  // invalid input.
  if (!IsValidUtf8(nativeBytes)) Str(std::string(key) + "_bytes", Base64(nativeBytes));
  return *this;
}

JsonObject& JsonObject::Int(std::string_view key, int64_t value) {
  Key(key);
  text_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::Null(std::string_view key) {
  Key(key);
  text_ += "null";
  return *this;
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
  Key(key);
  // The json text goes in unchecked, so the caller must pass well-formed JSON.
  text_.append(json);
  return *this;
}

std::string JsonStringArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, items[i]);
  }
  return out + "]";
}
