/*
 * Prepares process-wide state before any window exists: the names that place the settings, a
 * one-time copy of older settings, the application font, the window icon and the window's
 * language. InstallWindowLanguage keeps the translators it installed in a function-local list, so
 * that a later call or RemoveWindowLanguage can uninstall and delete them. It also sets
 * QtText::SpeaksEnglish and QLocale's default together with the catalogs. SetupApplication runs
 * these steps in a fixed order, with the names first.
 */
#include "AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <vector>

#include "QtText.h"
#include "TreeImages.h"

QString ChooseJapaneseFont() {
  const QString preferred = QStringLiteral("IPAPGothic");
  // A family with that exact name wins outright. Otherwise the first non-private family that the
  // font database lists for the Japanese writing system is used.
  if (QFontDatabase::hasFamily(preferred)) return preferred;
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& family : families) {
    if (!QFontDatabase::isPrivateFamily(family)) return family;
  }
  return QString();
}

QTranslator* InstallQtJapanese() {
  // The translator is parented to the application so it lives as long as the application. If
  // loading or installing fails it is deleted at once and null is returned.
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

namespace {

// What InstallWindowLanguage installed, so that another call replaces it.
std::vector<QTranslator*>& InstalledTranslators() {
  static std::vector<QTranslator*> installed;
  return installed;
}

QTranslator* InstallOwnCatalog(const QString& language) {
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QStringLiteral(":/i18n/quorvane_") + language + QStringLiteral(".qm")) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

// The formats of the window's language: the system's when it speaks that
// language, the language's own otherwise.
QLocale WindowLocale(bool japanese) {
  const QLocale::Language language = japanese ? QLocale::Japanese : QLocale::English;
  const QLocale system = QLocale::system();
  // Example: a system locale of en_GB with an English window is kept, so British formats are used.
  // With a Japanese window the default becomes ja_JP instead.
  if (system.language() == language) return system;
  return QLocale(language, japanese ? QLocale::Japan : QLocale::UnitedStates);
}

}  // namespace

bool PrefersJapanese(const QStringList& uiLanguages) {
  for (const QString& name : uiLanguages) {
    // The first name whose language is Japanese or English decides, and other languages are
    // skipped. So "fr, ja" gives Japanese, while "fr" alone falls through to English.
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::Japanese) return true;
    if (language == QLocale::English) return false;
  }
  return false;
}

bool InstallWindowLanguage(const QStringList& uiLanguages) {
  // Removing first means at most one set of translators is ever installed.
  RemoveWindowLanguage();
  const bool japanese = PrefersJapanese(uiLanguages);
  auto& installed = InstalledTranslators();
  // Either installer returns null when its catalog is missing, and only the ones that loaded are
  // recorded. Qt's catalog is tried only under Japanese.
  for (QTranslator* translator : {InstallOwnCatalog(japanese ? QStringLiteral("ja") : QStringLiteral("en")),
                                  japanese ? InstallQtJapanese() : nullptr}) {
    if (translator) installed.push_back(translator);
  }
  QtText::SpeaksEnglish() = !japanese;
  // Qt's dialogs write sizes, times and kinds of file in these.
  QLocale::setDefault(WindowLocale(japanese));
  return !japanese;
}

void RemoveWindowLanguage() {
  for (QTranslator* translator : InstalledTranslators()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  InstalledTranslators().clear();
  QtText::SpeaksEnglish() = false;
  QLocale::setDefault(QLocale::system());
}

void SetApplicationNames() {
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationDomain(QStringLiteral("quorvane.org"));
}

bool CarryOldSettings() {
  QSettings current;
  // Copies only into an empty store, so existing settings are never overwritten, and a later start
  // that finds keys does nothing.
  if (!current.allKeys().isEmpty()) return false;
  // Without an organisation Qt kept them under this name.
  QSettings old(QStringLiteral("Unknown Organization"), QCoreApplication::applicationName());
  const QStringList keys = old.allKeys();
  for (const QString& key : keys) current.setValue(key, old.value(key));
  current.sync();
  return !keys.isEmpty();
}

void SetApplicationFont() {
  QFont font = QApplication::font();
  const QString family = ChooseJapaneseFont();
  // Without a Japanese family the application's own family stays; the 12-pixel size is set either
  // way.
  if (!family.isEmpty()) font.setFamilies({family});
  font.setPixelSize(12);
  QApplication::setFont(font);
}

void SetupApplication() {
  // The names must come first, because the QSettings objects in CarryOldSettings find their store
  // from them.
  SetApplicationNames();
  (void)CarryOldSettings();
  // The installed icon when the desktop integration is there; the list
  // image of the trees otherwise.
  QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
  // TreeImage(8) is used only when the icon theme has no icon of that name.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvane"), TreeImage(8)));
  SetApplicationFont();
  InstallWindowLanguage(QLocale::system().uiLanguages());
}
