// A small strict JSON reader for checking quorvane-cli's --json lines: one
// value per text, objects keep their key order, numbers are integers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Utf8.h"

// Only the fields that match kind carry meaning; the others keep their defaults. Object members
// are a vector of pairs, so key order is kept and duplicate keys stay side by side.
struct JsonValue {
  enum Kind { kNull, kBool, kInt, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  int64_t integer = 0;
  std::string text;
  std::vector<JsonValue> items;                            // array
  std::vector<std::pair<std::string, JsonValue>> members;  // object, in order

  // A linear search that returns the first member with this key, or nullptr when there is none or
  // the value is not an object.
  const JsonValue* Find(const std::string& key) const {
    for (const auto& m : members) {
      if (m.first == key) return &m.second;
    }
    return nullptr;
  }
  // Keys come back in document order, and a duplicated key appears once for each occurrence.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& m : members) keys.push_back(m.first);
    return keys;
  }
  // A missing key returns one shared static null value. Chained lookups such as
  // value["a"]["b"].text then give empty text instead of dereferencing null.
  const JsonValue& operator[](const std::string& key) const {
    static const JsonValue kMissing;
    const JsonValue* v = Find(key);
    return v ? *v : kMissing;
  }
};

// A recursive-descent reader. Each method starts at pos_ and moves it past what it accepts; a
// false return abandons the whole parse.
class JsonReader {
 public:
  // The value of text, or nothing when text is not exactly one JSON value.
  static std::optional<JsonValue> Parse(const std::string& text) {
    JsonReader reader(text);
    JsonValue value;
    // After the value only whitespace may remain, so "{} x" or two values on one line are
    // rejected.
    if (!reader.Value(value)) return std::nullopt;
    reader.Space();
    if (reader.pos_ != text.size()) return std::nullopt;
    return value;
  }

 private:
  explicit JsonReader(const std::string& text) : s_(text) {}

  // Only space, tab, line feed and carriage return count as whitespace.
  void Space() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  // pos_ moves only on a full match, so a failed try at "null" leaves the cursor for the next
  // literal.
  bool Literal(const char* word) {
    std::string w(word);
    if (s_.compare(pos_, w.size(), w) != 0) return false;
    pos_ += w.size();
    return true;
  }
  bool Value(JsonValue& v) {
    Space();
    if (pos_ >= s_.size()) return false;
    char c = s_[pos_];
    if (c == '{') return Object(v);
    if (c == '[') return Array(v);
    if (c == '"') {
      v.kind = JsonValue::kString;
      return String(v.text);
    }
    if (Literal("null")) return v.kind = JsonValue::kNull, true;
    if (Literal("true")) return v.kind = JsonValue::kBool, v.boolean = true, true;
    if (Literal("false")) return v.kind = JsonValue::kBool, v.boolean = false, true;
    // Any other first character is left to Integer, which rejects anything that is not a digit or
    // '-'.
    return Integer(v);
  }
  bool Integer(JsonValue& v) {
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    if (pos_ >= s_.size() || s_[pos_] < '0' || s_[pos_] > '9') return false;
    // No leading zeros: "0" and "-0" pass, "012" fails. Fractions and exponents are never
    // consumed, so "1.5" leaves ".5" behind and the caller fails.
    if (s_[pos_] == '0' && pos_ + 1 < s_.size() && s_[pos_ + 1] >= '0' && s_[pos_ + 1] <= '9') return false;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
    v.kind = JsonValue::kInt;
    // Digits beyond the int64_t range reach std::stoll, which throws std::out_of_range.
    v.integer = std::stoll(s_.substr(start, pos_ - start));
    return true;
  }
  // Reads exactly four hex digits, most significant first: "00e9" gives 0xE9. A non-hex digit
  // fails after pos_ has already moved.
  bool Hex4(uint32_t& cp) {
    if (pos_ + 4 > s_.size()) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      char h = s_[pos_++];
      cp <<= 4;
      if (h >= '0' && h <= '9')
        cp |= h - '0';
      else if (h >= 'a' && h <= 'f')
        cp |= h - 'a' + 10;
      else if (h >= 'A' && h <= 'F')
        cp |= h - 'A' + 10;
      else
        return false;
    }
    return true;
  }
  // Called with pos_ on the opening quote. Bytes other than quote, backslash and control
  // characters are copied unchanged, so UTF-8 text passes through as is.
  bool String(std::string& out) {
    ++pos_;  // opening quote
    while (pos_ < s_.size()) {
      unsigned char c = static_cast<unsigned char>(s_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;  // control characters must be escaped
      if (c != '\\') {
        out.push_back(static_cast<char>(c));
        continue;
      }
      if (pos_ >= s_.size()) return false;
      char e = s_[pos_++];
      uint32_t cp;
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u':
          if (!Hex4(cp)) return false;
          CodePage::AppendUtf8(out, cp);
          break;
        default: return false;
      }
    }
    // Reaching the end of text without a closing quote fails.
    return false;
  }
  // "[]" returns at once. After each item, ']' ends the array and ',' asks for another value, so
  // "[1,]" fails when Value meets ']'.
  bool Array(JsonValue& v) {
    v.kind = JsonValue::kArray;
    ++pos_;
    Space();
    if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
    for (;;) {
      JsonValue item;
      if (!Value(item)) return false;
      v.items.push_back(std::move(item));
      Space();
      if (pos_ >= s_.size()) return false;
      if (s_[pos_] == ']') return ++pos_, true;
      if (s_[pos_++] != ',') return false;
    }
  }
  // Keys must be quoted strings followed by ':'. Members are appended in order, duplicates
  // included, and "{,}" or a trailing comma fails.
  bool Object(JsonValue& v) {
    v.kind = JsonValue::kObject;
    ++pos_;
    Space();
    if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
    for (;;) {
      Space();
      std::string key;
      if (pos_ >= s_.size() || s_[pos_] != '"' || !String(key)) return false;
      Space();
      if (pos_ >= s_.size() || s_[pos_++] != ':') return false;
      JsonValue item;
      if (!Value(item)) return false;
      v.members.emplace_back(std::move(key), std::move(item));
      Space();
      if (pos_ >= s_.size()) return false;
      if (s_[pos_] == '}') return ++pos_, true;
      if (s_[pos_++] != ',') return false;
    }
  }

  // A reference to the caller's text, which must outlive the reader; Parse keeps both in one
  // scope.
  const std::string& s_;
  size_t pos_ = 0;
};

// The version of the --json output the tests expect.
inline constexpr int64_t kExpectedJsonFormatVersion = 2;

// Whether value is the header line of a --json stream of this version.
inline bool IsJsonHeader(const JsonValue& value) {
  // Missing keys read as the static null value from operator[], so a header without "format" just
  // compares empty text and fails.
  return value.kind == JsonValue::kObject && value["format"].text == "quorvane-cli" &&
         value["format_version"].kind == JsonValue::kInt &&
         value["format_version"].integer == kExpectedJsonFormatVersion && value["command"].kind == JsonValue::kString;
}

// Every line of a --json stream after its header, as JSON values; a line
// that does not parse, or a stream that does not start with the header,
// fails the whole call (nothing returned).
inline std::optional<std::vector<JsonValue>> ParseJsonLines(const std::string& text) {
  // The text is split at line feeds, and each line must hold exactly one JSON value. Empty text
  // yields no values and fails the header check.
  std::vector<JsonValue> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) return std::nullopt;  // every line ends with a line feed
    auto value = JsonReader::Parse(text.substr(start, end - start));
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
    start = end + 1;
  }
  if (values.empty() || !IsJsonHeader(values.front())) return std::nullopt;
  // The header is dropped only after it has been checked, so callers get just the record lines.
  values.erase(values.begin());
  return values;
}
