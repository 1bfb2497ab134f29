// Output helpers shared by the commands: lines on standard output, errors
// and warnings on standard error, record paths and marks as people and
// scripts read them (UTF-8, '/').
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileData.h"

// One line on standard output (buffered; checked at exit).
void OutLine(std::string_view line);
// Flushes standard output; false when anything could not be written.
bool FlushOutput();
// "quorvane-cli: " + text on standard error.
void PrintError(std::string_view text);
// text as it is, on standard error.
void PrintNote(std::string_view text);

// text for a terminal: control characters (which could drive the terminal)
// become '?', as ls shows them. Output to files and pipes stays exact.
std::string ForStdout(std::string text);
std::string ForStderr(std::string text);

// The record's path relative to its list's base folder, UTF-8 with '/'.
std::string RecordPath(const FileData& record);
// The mark of a record for output: its text, or "" when it has none.
std::string MarkForOutput(int state);

// The mark in ASCII for scripts: same, missing, smaller, larger, content,
// older, newer, time; "" when there is none.
const char* MarkStatus(int state);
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
