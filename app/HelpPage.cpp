#include "HelpPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString& HelpFileName() {
  static const QString name = QStringLiteral("quorv.htm");
  return name;
}

QStringList Candidates() {
  const QString appDir = QCoreApplication::applicationDirPath();
  QStringList list = {
      QDir::current().absoluteFilePath(HelpFileName()),
      QDir(appDir).absoluteFilePath(HelpFileName()),
      // An installed program finds its page under <prefix>/share, wherever
      // the prefix is.
      QDir(appDir).absoluteFilePath(QStringLiteral("../share/quorvane/") + HelpFileName()),
      QDir(appDir).absoluteFilePath(QStringLiteral("../share/doc/quorvane/") + HelpFileName()),
  };
  list += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("quorvane/") + HelpFileName());
  list +=
      QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("doc/quorvane/") + HelpFileName());
  return list;
}

}  // namespace

QString FindHelpPage() {
  for (const QString& path : Candidates()) {
    const QFileInfo info(path);
    if (info.isFile() && info.isReadable()) return QDir::cleanPath(info.absoluteFilePath());
  }
  return {};
}

bool OpenHelpPage() {
  const QString path = FindHelpPage();
  if (path.isEmpty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
