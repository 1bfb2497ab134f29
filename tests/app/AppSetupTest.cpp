// The Japanese font and Qt's own Japanese texts.
#include "AppSetup.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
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

}  // namespace
