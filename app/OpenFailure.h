// Why a list file or a folder could not be opened, in the system's words,
// for the end of the open flow's messages.
#pragma once

#include <QString>
#include <string>

// NativeOpenError (OpenError.h) of what internalPath names.
int OpenError(const std::string& internalPath, bool folder);

// "（reason）" for a nonzero error, in the system's wording; empty for 0.
QString ReasonSuffix(int error);
