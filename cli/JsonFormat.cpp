/*
 * Builds the first --json line: format name, format version, command and the program version the
 * build defined.
 */
#include "JsonFormat.h"

#include "JsonLine.h"

#ifndef QUORVANE_VERSION
// A build that defines no version writes this word.
#define QUORVANE_VERSION "unknown"
#endif

JsonObject JsonHeaderObject(std::string_view command) {
  JsonObject header;
  header.Str("format", "quorvane-cli")
      .Int("format_version", kJsonFormatVersion)
      .Str("command", command)
      .Str("program_version", QUORVANE_VERSION);
  return header;
}

std::string JsonHeader(std::string_view command) {
  return JsonHeaderObject(command).Text();
}
