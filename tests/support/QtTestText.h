// QString helpers of the Qt tests: readable failure messages, and paths in
// the form the dialogs compare them.
#pragma once

#include <QFileInfo>
#include <QString>
#include <ostream>
#include <string>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The canonical form, so that a symbolic link in the temporary folder's path
// cannot make equal folders differ.
inline QString Canon(const std::string& path) {
  return QFileInfo(Q(path)).canonicalFilePath();
}
