// Why a list file or a folder could not be opened, in the system's words,
// for the end of the open flow's messages.
#pragma once

#include <QString>
#include <string>

// The errno of opening what internalPath names (a folder when folder is
// true, else a file) as the open flow does; 0 when it opens now or is not
// a plain file or folder (nothing is opened that could block).
int OpenError(const std::string& internalPath, bool folder);

// "（reason）" for a nonzero error, in the system's wording; empty for 0.
QString ReasonSuffix(int error);
