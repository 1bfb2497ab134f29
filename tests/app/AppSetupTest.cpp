// The Japanese font and Qt's own Japanese texts.
#include "AppSetup.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include <gtest/gtest.h>

#include "AppFixture.h"

namespace {

TEST(AppSetupTest, AJapaneseFontIsInstalledAndChosen) {
  QProcess fcList;
  fcList.start(QStringLiteral("fc-list"), {QStringLiteral(":lang=ja"), QStringLiteral("family")});
  ASSERT_TRUE(fcList.waitForFinished(30000)) << "fc-list could not run";
  EXPECT_FALSE(fcList.readAllStandardOutput().trimmed().isEmpty())
      << "no Japanese font is installed (install fonts-ipafont-gothic)";
  const QString family = ChooseJapaneseFont();
  EXPECT_FALSE(family.isEmpty());
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) << family.toStdString();
}

TEST(AppSetupTest, StandardButtonsSpeakJapanese) {
  std::unique_ptr<QTranslator> translator(InstallQtJapanese());
  ASSERT_TRUE(translator) << "qtbase_ja is missing (install qt6-translations-l10n)";
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvane"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(U8("はい")));
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(U8("いいえ")));
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(U8("キャンセル")));
}

TEST(AppSetupTest, SettingsMoveUnderTheOrganisationAndOldOnesAreKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  const QString appName = QCoreApplication::applicationName();
  SetApplicationNames();
  EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Quorvane"));
  EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("quorvane.org"));
  {
    QSettings old(QStringLiteral("Unknown Organization"), QStringLiteral("Quorvane"));
    old.setValue(QStringLiteral("digest"), QStringLiteral("sha256"));
  }
  EXPECT_TRUE(CarryOldSettings());
  EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Quorvane/Quorvane.conf")));
  EXPECT_EQ(QSettings().value(QStringLiteral("digest")).toString(), QStringLiteral("sha256"));
  // Once settings are in the new place, the old ones are read no more.
  QSettings().setValue(QStringLiteral("digest"), QStringLiteral("xxh128"));
  EXPECT_FALSE(CarryOldSettings());
  EXPECT_EQ(QSettings().value(QStringLiteral("digest")).toString(), QStringLiteral("xxh128"));
  EXPECT_EQ(QSettings(QStringLiteral("Unknown Organization"), QStringLiteral("Quorvane")).value(QStringLiteral("digest")),
            QStringLiteral("sha256"));
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setOrganizationDomain(QString());
  QCoreApplication::setApplicationName(appName);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace
