// How the command-line tool tells of files whose bytes could not be
// compared: a line on standard error, a word in JSON output.
#pragma once

#include <string>

#include "ContentVerify.h"

// ": the bytes could not be compared (REASON)." for the line after a path.
std::string VerifyFailureText(const VerifyFailure& failure);

// The reason as a fixed word for JSON: unreadable, outside-base, changed,
// not-regular.
const char* VerifyFailureWord(const VerifyFailure& failure);

// Names the record's file, found beneath folder (display text ending in
// '/'), with the failure on standard error.
void ReportVerifyFailure(const std::string& folder, const FileData& record, const VerifyFailure& failure);
