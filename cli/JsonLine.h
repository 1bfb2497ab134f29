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

class JsonObject {
 public:
  JsonObject& Str(std::string_view key, std::string_view value);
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
