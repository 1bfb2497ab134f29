/*
 * Runs a command body and turns anything it throws into a message: an XListFile as its composed
 * error report, anything else as a fixed text. Run returns false once a message was shown.
 */
#include "CommandGuard.h"

#include "ErrorReport.h"
#include "ListException.h"
#include "QtText.h"
#include "UiSeam.h"

namespace CommandGuard {

bool Run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (XListFile& e) {
    // This handler comes before catch (...), which would otherwise take XListFile too.
    UiSeam::ShowMessage(QString::fromUtf8(ComposeErrorReport(e)));
  } catch (...) {
    ShowExceptionMessage("例外が生じました");
  }
  return false;
}

void ShowExceptionMessage(const char* text) {
  try {
    UiSeam::ShowMessage(QtText::U8(text));
  } catch (...) {
    // Nothing more can be shown.
  }
}

// The report is the heading followed by the general composer's text, cut to kReportMax bytes.
const std::string& ComposeErrorReport(XListFile& e) {
  const std::string heading = QtText::ToUtf8(QtText::U8("エラーが生じました。バグレポートをして下さい。\n"));
  e.report = ::ComposeErrorReport(e, heading, kReportMax);
  return e.report;
}

}  // namespace CommandGuard
