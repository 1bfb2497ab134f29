// What the command-line tool tells of its inputs on standard error: why
// one could not be loaded, and what making or reading one left out.
#pragma once

#include <string>

#include "CliInput.h"

// The message for a failed load, naming the path.
std::string LoadFailureMessage(const CliInput& input);
// Names on standard error every file and folder that making the input's list
// could not read and every entry it left out on purpose, with the reason,
// and a digest file beside a list file that was not taken, with why.
// True when something could not be read (exit status 3, compare 2).
[[nodiscard]] bool ReportScanIssues(const CliInput& input);
