// The Japanese font and Qt's own Japanese texts.
#include "AppSetup.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QDir>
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
  // The installed Japanese families are checked first, so a machine without them is told apart
  // from a wrong choice; the chosen family must then support Japanese writing.
  ASSERT_TRUE(fcList.waitForFinished(30000)) << "fc-list could not run";
  EXPECT_FALSE(fcList.readAllStandardOutput().trimmed().isEmpty())
      << "no Japanese font is installed (install fonts-ipafont-gothic)";
  const QString family = ChooseJapaneseFont();
  EXPECT_FALSE(family.isEmpty());
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) << family.toStdString();
}

TEST(AppSetupTest, StandardButtonsSpeakJapanese) {
  // The translator is owned here and deleted at the end of the test; a null return stops the test
  // before the button texts are checked.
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
  // User-scope native settings go to a temporary folder, so the real ones are neither read nor
  // changed; the standard path is restored at the end.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  const QString appName = QCoreApplication::applicationName();
  SetApplicationNames();
  EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Quorvane"));
  EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("quorvane.org"));
  {
    // The block makes this settings object go out of scope, so its value is written before
    // CarryOldSettings looks for it.
    QSettings old(QStringLiteral("Unknown Organization"), QStringLiteral("Quorvane"));
    old.setValue(QStringLiteral("digest"), QStringLiteral("sha256"));
  }
  // With nothing yet at the new place, the old value is copied; the file under the organisation
  // folder shows where it went.
  EXPECT_TRUE(CarryOldSettings());
  EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Quorvane/Quorvane.conf")));
  EXPECT_EQ(QSettings().value(QStringLiteral("digest")).toString(), QStringLiteral("sha256"));
  // Once settings are in the new place, the old ones are read no more.
  QSettings().setValue(QStringLiteral("digest"), QStringLiteral("xxh128"));
  // The second call returns false and leaves the new value, while the old place keeps its first
  // value, so carrying copies and never moves.
  EXPECT_FALSE(CarryOldSettings());
  EXPECT_EQ(QSettings().value(QStringLiteral("digest")).toString(), QStringLiteral("xxh128"));
  EXPECT_EQ(
      QSettings(QStringLiteral("Unknown Organization"), QStringLiteral("Quorvane")).value(QStringLiteral("digest")),
      QStringLiteral("sha256"));
  // Application names are process-wide, so they are reset here, leaving later tests the identity
  // they started with.
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setOrganizationDomain(QString());
  QCoreApplication::setApplicationName(appName);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// Qt's own save dialog speaks the window's language, whatever the system's
// formats: its captions, the sizes, times and kinds of its file list.
TEST(AppSetupTest, TheSaveDialogSpeaksTheWindowsLanguageAndShowsWholeColumns) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  QFile file(dir.filePath(QStringLiteral("a.lft")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A size of 361 bytes is shown in bytes, not a larger unit, and the fixed modification time
  // gives a known date text for the Japanese case.
  file.write(QByteArray(361, 'x'));
  ASSERT_TRUE(file.flush());
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(15, 6)), QFileDevice::FileModificationTime));
  file.close();
  const struct {
    QStringList languages;
    QString sizeCaption, size, folder;
    QString time;  // empty: any (an English system's own formats are kept)
  } cases[] = {
      {{QStringLiteral("ja-JP")}, U8("サイズ"), U8("361 バイト"), U8("フォルダ"), U8("2021/03/04 15:06")},
      {{QStringLiteral("en-US")}, QStringLiteral("Size"), QStringLiteral("361 bytes"), QStringLiteral("Folder"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.languages.join(u',').toStdString());
    InstallWindowLanguage(c.languages);
    const std::unique_ptr<QFileDialog> dialog = UiSeam::NewSaveDialog(nullptr, QStringLiteral("b.lft"), dir.path());
    // The non-native dialog is forced so its tree view and file-system model exist as child
    // objects; Detail mode shows the size, kind and time columns.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(400, 300);
    dialog->show();
    auto* table = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(table, nullptr);
    auto* files = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    const QAbstractItemModel* shown = table->model();
    // The rows as the dialog shows them (through its proxy, if any).
    auto row = [&](const QString& path) {
      const QModelIndex source = files->index(path);
      const QAbstractProxyModel* proxy = dialog->proxyModel();
      return proxy ? proxy->mapFromSource(source) : source;
    };
    QModelIndex size;
    // The model fills in the background, so this waits until the file's row has a non-empty size
    // cell that is laid out on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const QModelIndex name = row(file.fileName());
      size = name.sibling(name.row(), 1);
      return size.isValid() && !size.data().toString().isEmpty() && table->visualRect(size).isValid();
    }));
    QApplication::processEvents();
    EXPECT_EQ(shown->headerData(1, Qt::Horizontal).toString(), c.sizeCaption);
    EXPECT_EQ(size.data().toString(), c.size);
    const QModelIndex sub = row(dir.filePath(QStringLiteral("sub")));
    // Column 2 holds the kind; for a folder it must be the word of the window's language.
    EXPECT_EQ(sub.sibling(sub.row(), 2).data().toString(), c.folder);
    if (!c.time.isEmpty()) {
      EXPECT_EQ(size.sibling(size.row(), 3).data().toString(), c.time);
    }
    // Every column after the name must be at least as wide as the file's text measured in the
    // table's font, so no value is cut off.
    for (int column = 1; column < shown->columnCount(); ++column) {
      SCOPED_TRACE(column);
      const QModelIndex cell = size.sibling(size.row(), column);
      const int needed = table->fontMetrics().horizontalAdvance(cell.data().toString());
      EXPECT_GE(table->header()->sectionSize(column), needed) << cell.data().toString().toStdString();
    }
  }
  // Removes the window language so later tests see the system's own.
  RemoveWindowLanguage();
}

}  // namespace
