// One JSON object per line for the --json output: UTF-8, keys in the order
// they are added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Appends text as a JSON string literal, quotes included. Control characters
// are escaped; bytes that are not valid UTF-8 become U+FFFD, so the result is
// always valid JSON in valid UTF-8.
void AppendJsonString(std::string& out, std::string_view text);

// Length of the valid UTF-8 sequence at text[i] (i < text.size()), or 0
// when it is not one (overlong forms, surrogates and code points above
// U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i);
// Whether all of text is valid UTF-8.
bool IsValidUtf8(std::string_view text);
// Standard base64 (RFC 4648, '+' and '/', padded with '=').
std::string Base64(std::string_view bytes);

class JsonObject {
 public:
  JsonObject& Str(std::string_view key, std::string_view value);
  // A file name or path in its exact native bytes: key holds them as a
  // string (U+FFFD for bytes that are not UTF-8); when they are not valid
  // UTF-8, key + "_bytes" follows with their base64, so nothing is lost.
  JsonObject& Name(std::string_view key, std::string_view nativeBytes);
  JsonObject& Int(std::string_view key, int64_t value);
  JsonObject& Null(std::string_view key);
  // value is already JSON (an object or an array).
  JsonObject& Raw(std::string_view key, std::string_view json);
  bool Empty() const { return text_.empty(); }
  // The object with its braces.
  std::string Text() const { return "{" + text_ + "}"; }

 private:
  void Key(std::string_view key);
  std::string text_;
};

// A JSON array of strings.
std::string JsonStringArray(const std::vector<std::string>& items);
