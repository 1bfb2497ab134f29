/*
 * Finds the help page by trying a fixed list of candidate paths in order, and opens the first
 * readable file with the desktop. When the window speaks English, every candidate for the English
 * page comes before any candidate for the Japanese one.
 */
#include "HelpPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "QtText.h"

namespace {

QStringList Candidates(const QString& fileName) {
  const QString appDir = QCoreApplication::applicationDirPath();
  QStringList list = {
      QDir::current().absoluteFilePath(fileName),
      QDir(appDir).absoluteFilePath(fileName),
      // An installed program finds its page under <prefix>/share, wherever
      // the prefix is.
      QDir(appDir).absoluteFilePath(QStringLiteral("../share/quorvane/") + fileName),
      QDir(appDir).absoluteFilePath(QStringLiteral("../share/doc/quorvane/") + fileName),
  };
  // locateAll adds every match in the user's and the system's data folders, in the platform's
  // search order.
  list += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("quorvane/") + fileName);
  list += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("doc/quorvane/") + fileName);
  return list;
}

// The page in the window's language; the Japanese one where the English one
// is missing.
QStringList Candidates() {
  QStringList list;
  if (QtText::SpeaksEnglish()) list = Candidates(QStringLiteral("quorv-en.htm"));
  return list + Candidates(QStringLiteral("quorv.htm"));
}

}  // namespace

QString FindHelpPage() {
  for (const QString& path : Candidates()) {
    const QFileInfo info(path);
    // The first candidate that is a readable file wins. cleanPath folds the "../share" steps, so
    // the returned path has no dot segments.
    if (info.isFile() && info.isReadable()) return QDir::cleanPath(info.absoluteFilePath());
  }
  return {};
}

bool OpenHelpPage() {
  const QString path = FindHelpPage();
  if (path.isEmpty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
