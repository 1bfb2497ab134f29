#include "AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "TreeImages.h"

QString ChooseJapaneseFont() {
  const QString preferred = QStringLiteral("IPAPGothic");
  if (QFontDatabase::hasFamily(preferred)) return preferred;
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& family : families) {
    if (!QFontDatabase::isPrivateFamily(family)) return family;
  }
  return QString();
}

QTranslator* InstallQtJapanese() {
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

void SetApplicationNames() {
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationDomain(QStringLiteral("quorvane.org"));
}

bool CarryOldSettings() {
  QSettings current;
  if (!current.allKeys().isEmpty()) return false;
  // Without an organisation Qt kept them under this name.
  QSettings old(QStringLiteral("Unknown Organization"), QCoreApplication::applicationName());
  const QStringList keys = old.allKeys();
  for (const QString& key : keys) current.setValue(key, old.value(key));
  current.sync();
  return !keys.isEmpty();
}

void SetupApplication() {
  SetApplicationNames();
  (void)CarryOldSettings();
  // The installed icon when the desktop integration is there; the list
  // image of the trees otherwise.
  QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvane"), TreeImage(8)));
  QFont font = QApplication::font();
  const QString family = ChooseJapaneseFont();
  if (!family.isEmpty()) font.setFamilies({family});
  font.setPixelSize(12);
  QApplication::setFont(font);
  InstallQtJapanese();
}
