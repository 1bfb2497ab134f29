// The Japanese font and Qt's own Japanese texts.
#include "AppSetup.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <memory>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "UiSeam.h"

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
  EXPECT_EQ(
      QSettings(QStringLiteral("Unknown Organization"), QStringLiteral("Quorvane")).value(QStringLiteral("digest")),
      QStringLiteral("sha256"));
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setOrganizationDomain(QString());
  QCoreApplication::setApplicationName(appName);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST(AppSetupTest, TheSaveDialogSpeaksJapaneseAndShowsWholeColumns) {
  std::unique_ptr<QTranslator> translator(InstallQtJapanese());
  ASSERT_TRUE(translator) << "qtbase_ja is missing (install qt6-translations-l10n)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("a.lft")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(361, 'x'));
  file.close();
  const std::unique_ptr<QFileDialog> dialog = UiSeam::NewSaveDialog(nullptr, QStringLiteral("b.lft"), dir.path());
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setViewMode(QFileDialog::Detail);
  dialog->resize(400, 300);
  dialog->show();
  auto* table = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(table, nullptr);
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  QModelIndex size;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QModelIndex name = model->index(file.fileName());
    size = name.sibling(name.row(), 1);
    return size.isValid() && !size.data().toString().isEmpty() && table->visualRect(size).isValid();
  }));
  QApplication::processEvents();
  EXPECT_NE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
  for (int column = 1; column < model->columnCount(); ++column) {
    SCOPED_TRACE(column);
    const QModelIndex cell = size.sibling(size.row(), column);
    const int needed = table->fontMetrics().horizontalAdvance(cell.data().toString());
    EXPECT_GE(table->header()->sectionSize(column), needed) << cell.data().toString().toStdString();
  }
}

}  // namespace
