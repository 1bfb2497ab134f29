/*
 * Puts the heading and the four fields of an XListFile into one report text, then cuts it to
 * maxBytes without leaving part of a UTF-8 character at the end.
 */
#include "ErrorReport.h"

namespace {

// Cuts text to maxBytes bytes; a character the cut would split goes whole.
void CutUtf8(std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  text.resize(maxBytes);
  const size_t end = text.size();
  size_t lead = end;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  // Only continuation bytes are left, with no lead byte to judge by, so the cut stands.
  if (lead == 0) return;
  const auto c = static_cast<unsigned char>(text[lead - 1]);
  const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  // Example: a cut that ends in E2 82 finds the lead byte E2, which needs 3 bytes, sees only 2,
  // and drops both.
  if (need > 1 && end - (lead - 1) < need) text.resize(lead - 1);
}

}  // namespace

std::string ComposeErrorReport(const XListFile& x, std::string_view heading, size_t maxBytes) {
  std::string text(heading);
  text += "Class Name : " + x.className + "\n";
  text += "Function Name : " + x.functionName + "\n";
  text += "Index : " + std::to_string(x.index) + "\n";
  text += "Message : " + x.message;
  CutUtf8(text, maxBytes);
  return text;
}
