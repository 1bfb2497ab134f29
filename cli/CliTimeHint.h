// A note after a comparison whose 古/新 marks look like the work of a FAT
// disk or a time-zone shift rather than of changed files.
#pragma once

#include <string>

#include "CliInput.h"

// Names --time-window and --ignore-hour-shifts once on standard error when a
// folder of the comparison lies on FAT or exFAT and some times differ (only
// without a tolerance), or when many pairs of identical content differ in
// time by at most 2 seconds or by whole hours: at least 10, and at least
// half of the pairs marked 古/新.
void ReportTimeHint(const CliInput& a, const std::string& folderA, const CliInput& b, const std::string& folderB,
                    const TimeTolerance& tolerance);
