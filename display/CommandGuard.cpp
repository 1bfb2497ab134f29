#include "CommandGuard.h"

#include "ListException.h"
#include "QtText.h"
#include "UiSeam.h"

namespace CommandGuard {

bool Run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (XListFile& e) {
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

const std::string& ComposeErrorReport(XListFile& e) {
  std::string text = QtText::ToUtf8(QtText::U8("エラーが生じました。バグレポートをして下さい。\n"));
  text += "Class Name : " + e.className + "\n";
  text += "Function Name : " + e.functionName + "\n";
  text += "Index : " + std::to_string(e.index) + "\n";
  text += "Message : " + e.message;
  if (text.size() > kReportMax) {
    text.resize(kReportMax);
    // Do not leave half a UTF-8 character at the cut.
    size_t end = text.size();
    size_t lead = end;
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const auto c = static_cast<unsigned char>(text[lead - 1]);
      const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (need > 1 && end - (lead - 1) < need) text.resize(lead - 1);
    }
  }
  e.report = std::move(text);
  return e.report;
}

}  // namespace CommandGuard
