#include "OpenFailure.h"

#include "CodePage.h"
#include "FileFailure.h"
#include "OpenError.h"

int OpenError(const std::string& internalPath, bool folder) {
  return NativeOpenError(CodePage::InternalPathToNative(internalPath), folder);
}

QString ReasonSuffix(int error) {
  if (error == 0) return QString();
  return QStringLiteral("（") + QString::fromUtf8(SystemReasonJa(error)) + QStringLiteral("）");
}
