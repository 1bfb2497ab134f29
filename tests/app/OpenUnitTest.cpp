// The open dialog as a real widget over real folders.
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "OpenUnit.h"
#include "QtTestText.h"
#include "TempTree.h"
#include "UiSeam.h"

namespace {

// Collects the visible texts of a list widget as a set, so comparisons ignore order; two items
// with the same text count as one entry.
std::set<QString> Entries(const QListWidget* list) {
  std::set<QString> out;
  for (int i = 0; i < list->count(); ++i) out.insert(list->item(i)->text());
  return out;
}

// Clicks an entry as a person would. The text must match exactly one item. The item is scrolled
// into view first so that its rectangle lies inside the viewport, and the click lands at the
// rectangle's centre with the given modifiers.
void ClickItem(QListWidget* list, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
  // A fatal assertion here returns only from this helper, so the calling test goes on after a
  // failed match.
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  list->scrollToItem(items.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(items.front()).center());
}

// Each test starts in its own folder tree and leaves the process's current
// directory as it found it.
class OpenUnitTest : public testing::Test {
 protected:
  // Builds start with one list table and one subfolder, then makes start the process's current
  // directory. saved is taken before anything moves the directory, so TearDown can put it back.
  void SetUp() override {
    saved = QDir::currentPath();
    tree.CreateFile("start/a.lft", "x");
    tree.CreateDir("start/inner");
    start = Canon(tree.Path("start"));
    inner = Canon(tree.Path("start/inner"));
    ASSERT_TRUE(QDir::setCurrent(start));
  }
  void TearDown() override { QDir::setCurrent(saved); }

  // Shows the dialog as the controller does; script plays the person.
  int Show(TFormOpen& form, const std::function<int()>& script) {
    // ShowModal hands control to the hook instead of blocking, and the lambda's return value
    // becomes ShowModal's result. The form is shown and exposed before the script runs, so clicks
    // hit real geometry. It is hidden again before the lambda returns.
    hook.onModal = [&form, &script](QDialog*) {
      form.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
      const int result = script();
      form.hide();
      return result;
    };
    return form.ShowModal();
  }

  TempTree tree;
  UiSeam::TestHook hook;
  QString saved;
  QString start;
  QString inner;
};

// A new form's first showing opens in the process's current directory, which SetUp made start,
// with the list-table filter selected.
TEST_F(OpenUnitTest, FirstShowingUsesTheStartDirectory) {
  TFormOpen form;
  QString shown;
  QString label;
  Show(form, [&] {
    shown = form.Directory();
    label = form.LabelSelection->text();
    return TFormOpen::ResultCancel;
  });
  EXPECT_EQ(shown, start);
  // The label is a heading line followed by the full path.
  EXPECT_EQ(label, QStringLiteral("現在のフォルダ\n") + start);
  EXPECT_EQ(form.FirstDir(), start);
  EXPECT_EQ(form.LastDir(), start);
  EXPECT_EQ(form.Mask(), QStringLiteral("*.lft"));
  EXPECT_EQ(form.FilterComboBox->currentText(), QStringLiteral("リストテーブル(*.lft)"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvane"));
}

// LastDir records the folder entered during a showing. The next showing reopens there, even though
// SetDirectory moved both the dialog and the process back to start in between. FirstDir stays
// start.
TEST_F(OpenUnitTest, NextShowingReturnsToTheFolderLastLookedAt) {
  TFormOpen form;
  const int result = Show(form, [&] {
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    QTest::mouseClick(form.BtnFile, Qt::LeftButton);
    return form.result();
  });
  EXPECT_EQ(result, TFormOpen::ResultFile);
  EXPECT_EQ(form.LastDir(), inner);

  // The controller puts the folder back to its start directory in between.
  ASSERT_TRUE(form.SetDirectory(start));
  EXPECT_EQ(QDir::currentPath(), start);

  QString shown;
  Show(form, [&] {
    shown = form.Directory();
    return TFormOpen::ResultCancel;
  });
  EXPECT_EQ(shown, inner);
  EXPECT_EQ(form.FirstDir(), start);
}

// When the last folder is gone, the next showing falls back to FirstDir without a message, and the
// process's current directory follows.
TEST_F(OpenUnitTest, DeletedLastFolderFallsBackToTheFirstFolder) {
  TFormOpen form;
  Show(form, [&] {
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    return TFormOpen::ResultCancel;
  });
  ASSERT_TRUE(form.SetDirectory(start));
  std::filesystem::remove_all(tree.Path("start/inner"));

  QString shown;
  Show(form, [&] {
    shown = form.Directory();
    return TFormOpen::ResultCancel;
  });
  EXPECT_EQ(shown, start);
  EXPECT_EQ(QDir::currentPath(), start);
  EXPECT_TRUE(hook.messages.isEmpty());
  // Only the parent entry is left, because inner was start's only subfolder.
  EXPECT_EQ(Entries(form.DirectoryListBox), std::set<QString>{QStringLiteral("..")});
}

// With LastDir and FirstDir both removed there is nothing to fall back to, so exactly one message
// is recorded through the hook.
TEST_F(OpenUnitTest, BothFoldersDeletedShowsTheMessage) {
  TFormOpen form;
  Show(form, [&] {
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    return TFormOpen::ResultCancel;
  });
  // The process leaves start before start is removed, so the current directory never points into a
  // deleted tree.
  ASSERT_TRUE(QDir::setCurrent(Q(tree.Root())));
  std::filesystem::remove_all(tree.Path("start"));

  Show(form, [] { return TFormOpen::ResultCancel; });
  ASSERT_EQ(hook.messages.size(), 1);
  EXPECT_EQ(hook.messages[0],
            QStringLiteral("おそらくフォルダが削除された為、エラーがおきています。\nバグレポートをして下さい"));
}

// Matching ignores case (B.LFT is listed) and includes hidden names and links that resolve to
// files. Folders, dangling links and the named pipe are left out even when their names match the
// mask.
TEST_F(OpenUnitTest, FiltersListFilesOfEveryKindButNoFolders) {
  for (const char* name : {"B.LFT", "c.lf", "notes.txt", "noext", ".hidden.lft"})
    tree.CreateFile(std::string("start/") + name);
  tree.CreateDir("start/folder.lft");
  std::filesystem::create_symlink("a.lft", tree.Path("start/link.lft"));
  std::filesystem::create_symlink("gone", tree.Path("start/dead.lft"));
  // Creates a named pipe with owner read and write, a non-regular file whose name still ends in
  // .lft.
  ASSERT_EQ(mkfifo(tree.Path("start/pipe.lft").c_str(), 0600), 0);

  TFormOpen form;
  struct Case {
    const char* name;
    int filter;
    const char* text;
    const char* mask;
    std::set<QString> files;
  };
  // Each case checks one filter index for its combo text, its mask and the exact file set. The *.*
  // case also lists noext, so that mask matches names without a dot.
  const Case cases[] = {
      {"list tables",
       0,
       "リストテーブル(*.lft)",
       "*.lft",
       {QStringLiteral(".hidden.lft"), QStringLiteral("a.lft"), QStringLiteral("B.LFT"), QStringLiteral("link.lft")}},
      {"old list files", 1, "旧リストファイル(*.lf)", "*.lf", {QStringLiteral("c.lf")}},
      {"every file",
       2,
       "自動判別(*.*)",
       "*.*",
       {QStringLiteral(".hidden.lft"), QStringLiteral("a.lft"), QStringLiteral("B.LFT"), QStringLiteral("c.lf"),
        QStringLiteral("link.lft"), QStringLiteral("noext"), QStringLiteral("notes.txt")}},
  };
  ASSERT_EQ(form.FilterComboBox->count(), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changing the combo index alone refreshes FileListBox; nothing else is called before the list
    // is read.
    form.FilterComboBox->setCurrentIndex(c.filter);
    EXPECT_EQ(form.FilterComboBox->itemText(c.filter), QString::fromUtf8(c.text));
    EXPECT_EQ(form.Mask(), QString::fromUtf8(c.mask));
    EXPECT_EQ(Entries(form.FileListBox), c.files);
    EXPECT_EQ(form.FileCount(), static_cast<int>(c.files.size()));
  }
}

// A plain click toggles one entry. The sequence turns a on, c on, a off, and then a shift-click
// turns a back on instead of selecting a range, which leaves a and c selected.
TEST_F(OpenUnitTest, EachClickTogglesOneFile) {
  tree.CreateFile("start/b.lft");
  tree.CreateFile("start/c.lft");
  TFormOpen form;
  std::set<QString> chosen;
  const int result = Show(form, [&] {
    ClickItem(form.FileListBox, QStringLiteral("a.lft"));
    ClickItem(form.FileListBox, QStringLiteral("c.lft"));
    ClickItem(form.FileListBox, QStringLiteral("a.lft"));
    // Shift adds no range: only the clicked entry changes.
    ClickItem(form.FileListBox, QStringLiteral("a.lft"), Qt::ShiftModifier);
    QTest::mouseClick(form.BtnFile, Qt::LeftButton);
    return form.result();
  });
  EXPECT_EQ(result, TFormOpen::ResultFile);
  for (int i = 0; i < form.FileCount(); ++i) {
    if (form.IsFileSelected(i)) chosen.insert(form.FileText(i));
  }
  EXPECT_EQ(chosen, (std::set<QString>{QStringLiteral("a.lft"), QStringLiteral("c.lft")}));
  // Indexes past either end give false or an empty text rather than failing.
  EXPECT_FALSE(form.IsFileSelected(form.FileCount()));
  EXPECT_TRUE(form.FileText(-1).isEmpty());
}

// One click on a folder moves the dialog's directory, the file list, the process's current
// directory and the label together. The .. entry goes back up the same way.
TEST_F(OpenUnitTest, OneClickEntersAFolderAndTheCurrentDirectoryFollows) {
  tree.CreateFile("start/inner/deep.lft");
  TFormOpen form;
  Show(form, [&] {
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    EXPECT_EQ(form.Directory(), inner);
    EXPECT_EQ(form.FileListDirectory(), inner);
    EXPECT_EQ(QDir::currentPath(), inner);
    EXPECT_EQ(form.LabelSelection->text(), QStringLiteral("現在のフォルダ\n") + inner);
    EXPECT_EQ(Entries(form.FileListBox), std::set<QString>{QStringLiteral("deep.lft")});
    ClickItem(form.DirectoryListBox, QStringLiteral(".."));
    EXPECT_EQ(form.Directory(), start);
    EXPECT_EQ(QDir::currentPath(), start);
    return TFormOpen::ResultCancel;
  });

  // The program sets the folder the same way; a folder that is not there
  // changes nothing.
  ASSERT_TRUE(form.SetDirectory(inner));
  EXPECT_EQ(QDir::currentPath(), inner);
  EXPECT_FALSE(form.SetDirectory(start + QStringLiteral("/missing")));
  EXPECT_FALSE(form.SetDirectory(start + QStringLiteral("/a.lft")));
  EXPECT_EQ(form.Directory(), inner);
  EXPECT_EQ(QDir::currentPath(), inner);
}

// A listed folder that has vanished is not entered when clicked. The dialog stays in start, and
// the stale entry is dropped from the folder list.
TEST_F(OpenUnitTest, FolderThatVanishedIsNotEntered) {
  TFormOpen form;
  Show(form, [&] {
    std::filesystem::remove_all(tree.Path("start/inner"));
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    EXPECT_EQ(form.Directory(), start);
    EXPECT_TRUE(form.DirectoryListBox->findItems(QStringLiteral("inner"), Qt::MatchExactly).isEmpty());
    return TFormOpen::ResultCancel;
  });
}

// One form is reused for three showings. Each button is checked for its tool tip and for the
// result it closes the dialog with.
TEST_F(OpenUnitTest, ButtonsGiveTheirResultsAndHints) {
  TFormOpen form;
  struct Case {
    const char* name;
    QPushButton* button;
    int result;
    const char* hint;
  };
  const Case cases[] = {
      {"list file", form.BtnFile, TFormOpen::ResultFile, "リストファイルを選択します"},
      {"folder", form.BtnFld, TFormOpen::ResultFolder, "現在のフォルダを読み込み、リストファイルを作成します"},
      {"cancel", form.BtnCancel, TFormOpen::ResultCancel, "選択を中止します"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(Show(form,
                   [&] {
                     QTest::mouseClick(c.button, Qt::LeftButton);
                     return form.result();
                   }),
              c.result);
  }
  EXPECT_EQ(form.BtnFile->text(), QStringLiteral("リストファイル"));
  EXPECT_EQ(form.BtnFld->text(), QStringLiteral("フォルダ"));
  // The close box counts as cancel.
  EXPECT_EQ(Show(form,
                 [&] {
                   // reject, as sent by the window's close box, must yield ResultCancel like the
                   // Cancel button.
                   form.reject();
                   return form.result();
                 }),
            TFormOpen::ResultCancel);
}

// The volume box keeps mount points in item data, and root must be one of them. The selected mount
// must be root or a prefix of start followed by a slash. For example, /mnt matches /mnt/x/start,
// while /mn does not.
TEST_F(OpenUnitTest, VolumeBoxListsMountedVolumesAndShowsTheOneInUse) {
  TFormOpen form;
  bool hasRoot = false;
  for (int i = 0; i < form.DriveComboBox1->count(); ++i) {
    hasRoot = hasRoot || form.DriveComboBox1->itemData(i).toString() == QStringLiteral("/");
  }
  EXPECT_TRUE(hasRoot);
  ASSERT_GE(form.DriveComboBox1->currentIndex(), 0);
  const QString root = form.DriveComboBox1->currentData().toString();
  EXPECT_TRUE(root == QStringLiteral("/") || start.startsWith(root + QLatin1Char('/')));
}

// Eight long folder names make the path too wide for the label. The form must keep its designed
// 557 by 466 size. The shown line is elided in the middle, while the text and the tool tip keep
// the whole path.
TEST_F(OpenUnitTest, DeepFolderKeepsTheDesignedSizeAndShowsThePathShortened) {
  std::string rel = "start";
  for (int i = 0; i < 8; ++i) rel += "/とても長い日本語のフォルダの名前" + std::to_string(i);
  tree.CreateFile(rel + "/end.lft");
  const QString deep = Canon(tree.Path(rel));
  TFormOpen form;
  Show(form, [&] {
    const QSize designed = form.size();
    EXPECT_EQ(designed, QSize(557, 466));
    EXPECT_TRUE(form.SetDirectory(deep));
    // Lets pending layout and resize events run before the size is compared.
    QApplication::processEvents();
    EXPECT_EQ(form.size(), designed);
    // The line keeps its start and the innermost folder; the tool tip has it all.
    const QStringList shown = form.LabelSelection->ShownText().split(QLatin1Char('\n'));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.value(0), QStringLiteral("現在のフォルダ"));
    EXPECT_TRUE(shown.value(1).contains(QStringLiteral("…")));
    EXPECT_TRUE(shown.value(1).startsWith(QLatin1Char('/')));
    EXPECT_TRUE(shown.value(1).endsWith(QStringLiteral("名前7")));
    EXPECT_EQ(form.LabelSelection->toolTip(), deep);
    EXPECT_EQ(form.LabelSelection->text(), QStringLiteral("現在のフォルダ\n") + deep);
    // Back to a short folder: nothing to shorten, and still the same size.
    EXPECT_TRUE(form.SetDirectory(start));
    QApplication::processEvents();
    EXPECT_EQ(form.size(), designed);
    EXPECT_EQ(form.LabelSelection->ShownText(), QStringLiteral("現在のフォルダ\n") + start);
    return TFormOpen::ResultCancel;
  });
}

// Linux names are bytes: one that is not UTF-8 is listed, shown readably
// and handed over with its exact bytes.
TEST_F(OpenUnitTest, ListsNamesThatAreNotUtf8WithTheirExactBytes) {
  // \377 and \376 are bytes that cannot appear in UTF-8. The list shows a replacement character in
  // their place, while FileNativeName returns the name's exact bytes.
  tree.CreateFile("start/ok.lft");
  tree.CreateFile("start/x\377y.lft");
  tree.CreateDir("start/d\376r");
  tree.CreateFile("start/d\376r/in.lft");
  TFormOpen form;
  Show(form, [&] {
    std::set<std::string> names;
    for (int i = 0; i < form.FileCount(); ++i) names.insert(form.FileNativeName(i));
    EXPECT_EQ(names, (std::set<std::string>{"a.lft", "ok.lft", "x\377y.lft"}));
    EXPECT_TRUE(Entries(form.FileListBox).count(QString::fromUtf8("x\xEF\xBF\xBDy.lft")));
    // An index past the end gives an empty name rather than failing.
    EXPECT_TRUE(form.FileNativeName(form.FileCount()).empty());

    // A folder with such a name can be entered too.
    ClickItem(form.DirectoryListBox, QString::fromUtf8("d\xEF\xBF\xBDr"));
    // NativeDirectory keeps the folder's raw byte, so it is compared as a std::string built from
    // start.
    EXPECT_EQ(form.NativeDirectory(), start.toStdString() + "/d\376r");
    EXPECT_EQ(form.FileCount(), 1);
    EXPECT_EQ(form.FileNativeName(0), "in.lft");
    return TFormOpen::ResultCancel;
  });
}

}  // namespace
