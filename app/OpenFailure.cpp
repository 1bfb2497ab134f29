/*
 * Converts an internal path to its native form before asking NativeOpenError, and wraps a system
 * reason in full-width parentheses.
 */
#include "OpenFailure.h"

#include "CodePage.h"
#include "FileFailure.h"
#include "OpenError.h"
#include "QtText.h"

int OpenError(const std::string& internalPath, bool folder) {
  return NativeOpenError(CodePage::InternalPathToNative(internalPath), folder);
}

QString ReasonSuffix(int error) {
  if (error == 0) return QString();
  return QtText::U8("（") + QtText::SystemReason(error) + QtText::U8("）");
}
