// What every command does with an exception: an XListFile becomes the error
// report shown to the user, anything else "例外が生じました"; the program goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class XListFile;

namespace CommandGuard {

// Runs body, showing any exception it throws; false when one was shown.
bool Run(const std::function<void()>& body);
// Shows text; an exception on the way is swallowed, as nothing more can
// be shown.
void ShowExceptionMessage(const char* text);

// Writes the error report into e.report (at most kReportMax bytes, never
// half a UTF-8 character) and returns it.
inline constexpr size_t kReportMax = 511;
const std::string& ComposeErrorReport(XListFile& e);

}  // namespace CommandGuard
