// The report of an unexpected XListFile (a wrong call: a fault of the
// program, which the user is asked to report), worded once for the window
// and the command-line tool.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ListException.h"

// No limit on a report's length.
inline constexpr size_t kReportUnlimited = static_cast<size_t>(-1);

// heading, then "Class Name : ...\nFunction Name : ...\nIndex : ...\nMessage
// : ..." of x (heading and x's texts in UTF-8). Cut to maxBytes bytes when it
// is longer, never in the middle of a UTF-8 character.
std::string ComposeErrorReport(const XListFile& x, std::string_view heading, size_t maxBytes = kReportUnlimited);
