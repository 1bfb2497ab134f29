// Output helpers shared by the commands: lines on standard output, errors
// and warnings on standard error, record paths and marks as people and
// scripts read them. Paths go out in the exact bytes of the file's name
// ('/' between folders); only a terminal sees them escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileData.h"

// One line on standard output (buffered; checked at exit).
void OutLine(std::string_view line);
// One path ended by a zero byte on standard output, for xargs -0.
void OutNullTerminated(std::string_view path);
// Flushes standard output; false when anything could not be written.
[[nodiscard]] bool FlushOutput();
// "quorvane-cli: " + text on standard error.
void PrintError(std::string_view text);
// text as it is, on standard error.
void PrintNote(std::string_view text);

// text as a terminal shows it unambiguously, as ls -b does: control
// characters (which could drive the terminal) as \n, \t, ... or \x1B,
// bytes that are not UTF-8 as \xFF, '\' as \\; printable UTF-8 as it is.
std::string EscapeForTerminal(std::string_view text);
// text for standard output or error: escaped when that is a terminal,
// otherwise exactly as it is (files and pipes get the name's bytes).
std::string ForStdout(std::string text);
std::string ForStderr(std::string text);

// The record's path relative to its list's base folder, in the file's
// native bytes with '/'.
std::string RecordPath(const FileData& record);
// The mark of a record for output: its text, or "" when it has none.
std::string MarkForOutput(Mark state);

// The mark in ASCII for scripts: same, missing, smaller, larger, content,
// older, newer, time; "" when there is none.
const char* MarkStatus(Mark state);
// Adds "size", "mtime" and "crc" (null where the record lacks it).
class JsonObject;
void AddRecordFields(JsonObject& object, const FileData& record);
// The system's reason for error, translated, as " (reason)"; "" for 0.
std::string SystemReason(int error);

// Names of the fields a list lacks, in the order size, crc, time.
std::vector<std::string> MissingFields(uint32_t validFields);
// The data-quality warning: pattern (clitext::kCompareWarning or
// kDuplicateWarning, untranslated) with the missing fields for %1; "" when
// none is missing.
std::string FieldWarning(const char* pattern, uint32_t validFields);
