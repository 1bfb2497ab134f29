/*
 * Turns a verify failure into a localized not-verified line for standard error or a fixed word for
 * JSON, and prints that line after the failing file's path.
 */
#include "CliVerifyReport.h"

#include <cstring>

#include "CliOutput.h"
#include "CliText.h"
#include "CodePage.h"

std::string VerifyFailureText(const VerifyFailure& failure) {
  std::string reason;
  switch (failure.kind) {
    // The reason for an unreadable file is the system message for its saved error number.
    case VerifyFailureKind::kUnreadable: reason = std::strerror(failure.error); break;
    case VerifyFailureKind::kOutsideBase: reason = Tr(clitext::kOutsideBase); break;
    case VerifyFailureKind::kChanged: reason = Tr(clitext::kChangedDuringScan); break;
    case VerifyFailureKind::kNotRegular: reason = Tr(clitext::kNotRegularFile); break;
  }
  return TrFormat(clitext::kNotVerified, {reason});
}

const char* VerifyFailureWord(const VerifyFailure& failure) {
  switch (failure.kind) {
    case VerifyFailureKind::kUnreadable: return "unreadable";
    case VerifyFailureKind::kOutsideBase: return "outside-base";
    case VerifyFailureKind::kChanged: return "changed";
    case VerifyFailureKind::kNotRegular: return "not-regular";
  }
  // A kind outside the switch falls back to the first word.
  return "unreadable";
}

void ReportVerifyFailure(const std::string& folder, const FileData& record, const VerifyFailure& failure) {
  // The record's path is its folder, name and extension joined, converted from the internal code
  // page to UTF-8 and appended to folder.
  std::string internal(record.Folder());
  internal.append(record.Name());
  internal.append(record.Ext());
  PrintError(ForStderr(folder + CodePage::InternalPathToUtf8(internal)) + VerifyFailureText(failure));
}
