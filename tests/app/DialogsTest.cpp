// The open, name, legend and about dialogs as real widgets, the open dialog
// over real folders.
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "AboutUnit.h"
#include "FileFailure.h"
#include "HelpPage.h"
#include "MeanUnit.h"
#include "OpenUnit.h"
#include "PropertyUnit.h"
#include "QueryNameUnit.h"
#include "ReadFolderUnit.h"
#include "ScanIssuesUnit.h"
#include "TempTree.h"
#include "TreeImages.h"
#include "UiSeam.h"

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

// Japanese is typed through the input method: one committed character at a
// time.
void TypeThroughInputMethod(QWidget* widget, const QString& text) {
  // Each character goes in as its own QInputMethodEvent carrying only a commit string, so length
  // limits are tested on that path as well as on key presses.
  for (const QChar c : text) {
    QInputMethodEvent event;
    event.setCommitString(QString(c));
    QApplication::sendEvent(widget, &event);
  }
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The canonical form, so that a symbolic link in the temporary folder's path
// cannot make equal folders differ.
QString Canon(const std::string& path) {
  return QFileInfo(Q(path)).canonicalFilePath();
}

// A set ignores the order of the list's entries, so the checks do not depend on how the dialog
// sorts names.
std::set<QString> Entries(const QListWidget* list) {
  std::set<QString> out;
  for (int i = 0; i < list->count(); ++i) out.insert(list->item(i)->text());
  return out;
}

// Scrolls the only entry with this exact text into view and clicks its centre; the ASSERT ends
// only this helper, not the calling test.
void ClickItem(QListWidget* list, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  list->scrollToItem(items.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(items.front()).center());
}

// Each test starts in its own folder tree and leaves the process's current
// directory as it found it.
class OpenDialogTest : public testing::Test {
 protected:
  // start holds a.lft and an empty inner folder and becomes the current directory; the canonical
  // paths are taken after the folders exist, since canonicalFilePath is empty for a missing path.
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
    // form and script are captured by reference, so this hook is valid only during this Show call;
    // each Show replaces it, and the script's value becomes the dialog's result.
    hook.onModal = [&form, &script](QDialog*) {
      form.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
      const int result = script();
      form.hide();
      return result;
    };
    // Returns what ShowModal gives, which the tests compare against the script's result.
    return form.ShowModal();
  }

  TempTree tree;
  UiSeam::TestHook hook;
  QString saved;
  QString start;
  QString inner;
};

// Before any showing the dialog opens in the current directory, both remembered folders are that
// directory, and the first filter is chosen.
TEST_F(OpenDialogTest, FirstShowingUsesTheStartDirectory) {
  TFormOpen form;
  QString shown;
  QString label;
  Show(form, [&] {
    shown = form.Directory();
    label = form.LabelSelection->text();
    return TFormOpen::ResultCancel;
  });
  EXPECT_EQ(shown, start);
  EXPECT_EQ(label, QStringLiteral("現在のフォルダ\n") + start);
  EXPECT_EQ(form.FirstDir(), start);
  EXPECT_EQ(form.LastDir(), start);
  EXPECT_EQ(form.Mask(), QStringLiteral("*.lft"));
  EXPECT_EQ(form.FilterComboBox->currentText(), QStringLiteral("リストテーブル(*.lft)"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvane"));
}

// Entering inner and pressing the file button records inner as the last folder; after the
// directory is set back to start, the next showing opens inner again while the first folder stays
// start.
TEST_F(OpenDialogTest, NextShowingReturnsToTheFolderLastLookedAt) {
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

// The last folder is deleted between showings; the dialog falls back to the first folder without
// any message, and the only remaining directory entry is "..".
TEST_F(OpenDialogTest, DeletedLastFolderFallsBackToTheFirstFolder) {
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
  EXPECT_EQ(Entries(form.DirectoryListBox), std::set<QString>{QStringLiteral("..")});
}

// With both remembered folders gone, the dialog reports it with exactly one message through the
// hook.
TEST_F(OpenDialogTest, BothFoldersDeletedShowsTheMessage) {
  TFormOpen form;
  Show(form, [&] {
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    return TFormOpen::ResultCancel;
  });
  // The process leaves start before it is deleted, so the current directory is not one of the
  // removed folders.
  ASSERT_TRUE(QDir::setCurrent(Q(tree.Root())));
  std::filesystem::remove_all(tree.Path("start"));

  Show(form, [] { return TFormOpen::ResultCancel; });
  ASSERT_EQ(hook.messages.size(), 1);
  EXPECT_EQ(hook.messages[0],
            QStringLiteral("おそらくフォルダが削除された為、エラーがおきています。\nバグレポートをして下さい"));
}

// Files differing in case, extension and leading dot, a folder with a list extension, a live and a
// dead symbolic link and a named pipe. The table shows that matching ignores case, takes hidden
// files and live links, and never lists the folder, the dead link or the pipe; "*.*" also takes
// names with no dot.
TEST_F(OpenDialogTest, FiltersListFilesOfEveryKindButNoFolders) {
  for (const char* name : {"B.LFT", "c.lf", "notes.txt", "noext", ".hidden.lft"})
    tree.CreateFile(std::string("start/") + name);
  tree.CreateDir("start/folder.lft");
  std::filesystem::create_symlink("a.lft", tree.Path("start/link.lft"));
  std::filesystem::create_symlink("gone", tree.Path("start/dead.lft"));
  // mkfifo makes a named pipe, which must never be listed whatever the filter.
  ASSERT_EQ(mkfifo(tree.Path("start/pipe.lft").c_str(), 0600), 0);

  TFormOpen form;
  struct Case {
    const char* name;
    int filter;
    const char* text;
    const char* mask;
    std::set<QString> files;
  };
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
  // Exactly three filters, at the indices used in the table.
  ASSERT_EQ(form.FilterComboBox->count(), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changing the filter refills the file list at once; no showing is needed.
    form.FilterComboBox->setCurrentIndex(c.filter);
    EXPECT_EQ(form.FilterComboBox->itemText(c.filter), QString::fromUtf8(c.text));
    EXPECT_EQ(form.Mask(), QString::fromUtf8(c.mask));
    EXPECT_EQ(Entries(form.FileListBox), c.files);
    EXPECT_EQ(form.FileCount(), static_cast<int>(c.files.size()));
  }
}

// Clicks toggle single entries: a on, c on, a off, then shift+a on again, leaving {a.lft, c.lft}.
TEST_F(OpenDialogTest, EachClickTogglesOneFile) {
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
  // An index past the end gives false and a negative one an empty text, instead of failing.
  EXPECT_FALSE(form.IsFileSelected(form.FileCount()));
  EXPECT_TRUE(form.FileText(-1).isEmpty());
}

// One click enters a folder, and the shown directory, the file list's folder, the process's
// current directory and the label all follow; ".." goes back up.
TEST_F(OpenDialogTest, OneClickEntersAFolderAndTheCurrentDirectoryFollows) {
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

// The folder is removed after the list was filled; clicking its stale entry does not enter it, and
// the refreshed list no longer holds it.
TEST_F(OpenDialogTest, FolderThatVanishedIsNotEntered) {
  TFormOpen form;
  Show(form, [&] {
    std::filesystem::remove_all(tree.Path("start/inner"));
    ClickItem(form.DirectoryListBox, QStringLiteral("inner"));
    EXPECT_EQ(form.Directory(), start);
    EXPECT_TRUE(form.DirectoryListBox->findItems(QStringLiteral("inner"), Qt::MatchExactly).isEmpty());
    return TFormOpen::ResultCancel;
  });
}

// Each button closes the dialog with its own result and has its own tool tip; the same form is
// shown again for each case.
TEST_F(OpenDialogTest, ButtonsGiveTheirResultsAndHints) {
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
                   // reject is what closing through the window's close box does.
                   form.reject();
                   return form.result();
                 }),
            TFormOpen::ResultCancel);
}

// Each volume is an item whose data is its mount point, and "/" is always among them; the chosen
// one is the volume holding start.
TEST_F(OpenDialogTest, VolumeBoxListsMountedVolumesAndShowsTheOneInUse) {
  TFormOpen form;
  bool hasRoot = false;
  for (int i = 0; i < form.DriveComboBox1->count(); ++i) {
    hasRoot = hasRoot || form.DriveComboBox1->itemData(i).toString() == QStringLiteral("/");
  }
  EXPECT_TRUE(hasRoot);
  ASSERT_GE(form.DriveComboBox1->currentIndex(), 0);
  const QString root = form.DriveComboBox1->currentData().toString();
  // The appended '/' keeps a mount point such as "/tm" from counting as the start of "/tmp/...".
  EXPECT_TRUE(root == QStringLiteral("/") || start.startsWith(root + QLatin1Char('/')));
}

TEST_F(OpenDialogTest, DeepFolderKeepsTheDesignedSizeAndShowsThePathShortened) {
  std::string rel = "start";
  // Eight nested levels, each a long name ending in its digit, so the innermost folder's name ends
  // in "名前7".
  for (int i = 0; i < 8; ++i) rel += "/とても長い日本語のフォルダの名前" + std::to_string(i);
  tree.CreateFile(rel + "/end.lft");
  const QString deep = Canon(tree.Path(rel));
  TFormOpen form;
  Show(form, [&] {
    const QSize designed = form.size();
    // The designed size, which a long path must not grow.
    EXPECT_EQ(designed, QSize(557, 466));
    EXPECT_TRUE(form.SetDirectory(deep));
    // Lets pending layout and resize events run before the size is checked.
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
TEST_F(OpenDialogTest, ListsNamesThatAreNotUtf8WithTheirExactBytes) {
  // The names hold bytes that are not valid UTF-8; FileNativeName gives the original bytes, while
  // the list shows the converted text given on the next lines.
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
    // An index past the end gives an empty name.
    EXPECT_TRUE(form.FileNativeName(form.FileCount()).empty());

    // A folder with such a name can be entered too.
    ClickItem(form.DirectoryListBox, QString::fromUtf8("d\xEF\xBF\xBDr"));
    // The native directory is the start path joined with the folder's original bytes, not with the
    // shown text.
    EXPECT_EQ(form.NativeDirectory(), start.toStdString() + "/d\376r");
    EXPECT_EQ(form.FileCount(), 1);
    EXPECT_EQ(form.FileNativeName(0), "in.lft");
    return TFormOpen::ResultCancel;
  });
}

// The reading dialog has a title bar but no buttons, ignores close, and shortens a long folder
// line in the middle at its fixed size.
TEST(ReadFolderTest, NoTitleBarButtonsAndALongFolderLineKeepsItsStart) {
  TFormReadFolder form;
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
    EXPECT_FALSE(flags.testFlag(button)) << button;
  }
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.close();
  // close() leaves the form shown, so the person cannot end a read from the window.
  EXPECT_TRUE(form.isVisible());

  const QString folder = QStringLiteral("/home/user/写真/2024年/旅行の記録/とても長いフォルダの名前/最後のフォルダ");
  const QString text = QStringLiteral("CRC読み込み中\n読込元：") + folder + QStringLiteral("\n総ファイル数：12\n1k/2k");
  form.Label->setText(text);
  EXPECT_EQ(form.size(), QSize(291, 122));
  const QStringList shown = form.Label->ShownText().split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(shown[0], QStringLiteral("CRC読み込み中"));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("読込元：/home")));
  EXPECT_TRUE(shown[1].endsWith(QStringLiteral("最後のフォルダ")));
  EXPECT_TRUE(shown[1].contains(QStringLiteral("…")));
  // The shortened line fits the label's content width in pixels.
  EXPECT_LE(form.Label->fontMetrics().horizontalAdvance(shown[1]), form.Label->contentsRect().width());
  EXPECT_EQ(shown[3], QStringLiteral("1k/2k"));
  form.hide();
}

// A long list name and folder are shortened in the middle of Label1 instead of widening the
// fixed-size form.
TEST(PropertyTest, ALongListNameKeepsTheDesignedSize) {
  TFormProperty form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize designed = form.size();
  EXPECT_EQ(designed, QSize(246, 346));
  const QString name =
      QStringLiteral("とても長いリストの名前_") + QString(60, QLatin1Char('x')) + QStringLiteral("_終");
  const QString folder = QStringLiteral("/data/") + QString(80, QLatin1Char('f')) + QStringLiteral("/");
  // As the collection fills it.
  form.Label1->setText(name);
  form.Label1->setToolTip(name);
  form.Label2->setText(folder);
  form.Label_[0]->setText(name);
  QApplication::processEvents();
  EXPECT_EQ(form.size(), designed);
  // Label1 is cast to ElidedLabel to read the text it actually draws.
  const QString shown = static_cast<ElidedLabel*>(form.Label1)->ShownText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("とても")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("_終")));
  EXPECT_TRUE(shown.contains(QStringLiteral("…")));
  EXPECT_EQ(form.Label1->toolTip(), name);
  // The label's right edge stays inside the form.
  EXPECT_LE(form.Label1->geometry().right(), form.width());
}

// Issue paths are relative to a base in backslash form and are shown with slashes; the third field
// is an errno value, 0 where the issue has no system reason.
TEST(ScanIssuesTest, CountsEachKindAndGivesItsReason) {
  const std::string base = "\\data\\";
  const std::vector<ScanIssue> issues = {
      {ScanIssueKind::kFolderUnlistable, "", EACCES},
      {ScanIssueKind::kFolderUnlistable, "locked\\", EACCES},
      {ScanIssueKind::kFileUnreadable, "a\\b.txt", EIO},
      {ScanIssueKind::kFileChanged, "log.txt", 0},
      {ScanIssueKind::kSpecialFile, "fifo", 0},
      {ScanIssueKind::kBrokenLink, "dead", ENOENT},
      {ScanIssueKind::kFolderLink, "toA", 0},
      {ScanIssueKind::kFolderLoop, "bind\\", 0},
  };
  // Counted by kind: two unlistable folders; an unreadable file plus a changed file gives 2;
  // special file, broken link, folder link and loop give 4 skipped.
  const ScanIssueCounts counts = CountScanIssues(issues);
  EXPECT_EQ(counts.folders, 2);
  EXPECT_EQ(counts.files, 2);
  EXPECT_EQ(counts.skipped, 4);

  TFormScanIssues form(base, issues);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvane"));
  EXPECT_EQ(form.LabelSummary->text(),
            QStringLiteral("/data/ の読み込みで、読めなかったものと除いたものがあります。\n読めなかったフォルダ：2\n"
                           "読めなかったファイル（CRCなし）：2\n除いたもの（特殊なファイル、リンク）：4"));
  // One row per issue, in the input order, so the row indices below match the issue indices.
  ASSERT_EQ(form.ListIssues->topLevelItemCount(), static_cast<int>(issues.size()));
  // The reason text is taken from SystemReasonJa itself, so the expected text follows whatever
  // that function returns.
  const QString denied = QString::fromUtf8(SystemReasonJa(EACCES));
  struct Row {
    int index;
    const char* path;
    QString reason;
  };
  // Row 0 has an empty relative path, so it shows the base "/data/" itself; "a\\b.txt" becomes
  // "/data/a/b.txt".
  const Row rows[] = {
      {0, "/data/", QStringLiteral("フォルダを読めません（") + denied + QStringLiteral("）")},
      {2, "/data/a/b.txt",
       QStringLiteral("ファイルを読めません。CRCはありません（") + QString::fromUtf8(SystemReasonJa(EIO)) +
           QStringLiteral("）")},
      {3, "/data/log.txt", QStringLiteral("読込中に内容が変わりました。CRCはありません")},
      {6, "/data/toA", QStringLiteral("フォルダへのリンクなので、たどりませんでした")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const QTreeWidgetItem* item = form.ListIssues->topLevelItem(row.index);
    EXPECT_EQ(item->text(0), QString::fromUtf8(row.path));
    EXPECT_EQ(item->text(1), row.reason);
  }
  QTest::mouseClick(form.BtnOK, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The name box keeps at most 30 characters whether they come from key presses or from the input
// method, and SetText truncates the same way.
TEST(QueryNameTest, EditRefusesA31stCharacter) {
  UiSeam::TestHook hook;
  TFormQueryName form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvane"));
  struct Case {
    const char* name;
    QString typed;
    bool inputMethod;
  };
  const Case cases[] = {
      {"ascii keys", QString(31, QLatin1Char('a')), false},
      {"japanese input method", QString(31, QChar(0x3042)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetPrompt(QStringLiteral("名前？"));
    form.SetText(QString());
    // The hook is replaced for each case and refers to c, which stays valid while ShowModal runs.
    hook.onModal = [&](QDialog*) {
      form.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
      if (c.inputMethod)
        TypeThroughInputMethod(form.Edit, c.typed);
      else
        QTest::keyClicks(form.Edit, c.typed);
      QTest::mouseClick(form.OKBtn, Qt::LeftButton);
      return form.result();
    };
    EXPECT_EQ(form.ShowModal(), TFormQueryName::ResultOK);
    // left(30) drops only the 31st character that was typed.
    EXPECT_EQ(form.Text(), c.typed.left(30));
    EXPECT_EQ(form.Label->text(), QStringLiteral("名前？"));
  }
  form.SetText(QString(40, QLatin1Char('b')));
  // 40 characters given through SetText are cut to 30.
  EXPECT_EQ(form.Text().size(), 30);

  // Clicks cancel without showing the form.
  hook.onModal = [&](QDialog*) {
    QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
    return form.result();
  };
  EXPECT_EQ(form.ShowModal(), TFormQueryName::ResultCancel);
}

// Each of the eight rows pairs a text with the tree image whose index is in the table, and no two
// rows show the same image.
TEST(MeanBoxTest, EightRowsWithTheirImagesAndTexts) {
  TMeanBox box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("記号の意味"));
  struct Row {
    int image;
    const char* text;
  };
  const Row rows[TMeanBox::kRows] = {
      {0, "リストファイルを読み込んだ"},
      {8, "フォルダからリストファイルを作成した"},
      {18, "比較した結果、このフォルダより下は完全に一致する"},
      {20, "比較した結果、このフォルダより下に一致しないファイルが存在する"},
      {22, "重複しているファイル（名前＋サイズ＋ＣＲＣ）は、このフォルダより下には存在しない"},
      {24, "重複しているファイル（名前＋サイズ＋ＣＲＣ）が、このフォルダより下に存在する"},
      {26, "重複しているファイル（サイズ＋ＣＲＣ）は、このフォルダより下には存在しない"},
      {28, "重複しているファイル（サイズ＋ＣＲＣ）が、このフォルダより下に存在する"},
  };
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  std::vector<QImage> images;
  for (int i = 0; i < TMeanBox::kRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(box.Label[i]->text(), QString::fromUtf8(rows[i].text));
    EXPECT_EQ(TMeanBox::RowImageIndex(i), rows[i].image);
    // Both images are converted to one format so only the pixels are compared; the requested size
    // is divided by the device pixel ratio so the expected pixmap comes out at the same pixel size
    // on high-DPI screens.
    const QImage shown = box.Image[i]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = TreeImage(rows[i].image)
                                .pixmap(shown.size() / shown.devicePixelRatio())
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, expected);
    // The shown image must differ from every earlier row's image.
    for (const QImage& other : images) EXPECT_NE(shown, other);
    images.push_back(shown);
    EXPECT_EQ(box.Image[i]->size(), QSize(20, 20));
    // Every text fits on its row.
    EXPECT_GE(box.Label[i]->width(), box.Label[i]->sizeHint().width());
  }
  QTest::mouseClick(box.OKBtn, Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

// Checks the about box's title, fonts and colours (green 0,128,0 and navy 0,0,128), the fixed icon
// size, and that Return presses the default OK button.
TEST(AboutBoxTest, ProductVersionAndCredits) {
  TAboutBox box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  const QColor green(0, 0x80, 0);
  const QColor navy(0, 0, 0x80);
  EXPECT_EQ(box.ProductName->text(), QStringLiteral("Quorvane"));
  EXPECT_TRUE(box.ProductName->font().bold());
  EXPECT_TRUE(box.ProductName->font().underline());
  EXPECT_EQ(box.ProductName->palette().color(QPalette::WindowText), green);
  EXPECT_EQ(box.Version->text(), QStringLiteral("Version 3.11"));
  EXPECT_TRUE(box.Version->font().bold());
  EXPECT_EQ(box.Version->palette().color(QPalette::WindowText), green);
  for (const QLabel* credit : {box.Copyright, box.Comments, box.Comments2}) {
    SCOPED_TRACE(credit->objectName().toStdString());
    EXPECT_FALSE(credit->text().isEmpty());
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), navy);
  }
  EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(277, 32));

  UiSeam::TestHook hook;
  hook.onModal = [&](QDialog*) {
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.OKButton->isDefault());
    QTest::keyClick(&box, Qt::Key_Return);
    return box.result();
  };
  EXPECT_EQ(box.ShowModal(), QDialog::Accepted);
  EXPECT_FALSE(box.isVisible());
}

// FindHelpPage looks in the current directory first: without the page there the result lies
// outside the tree, and once quorv.htm exists there that file is found, compared in canonical
// form.
TEST(HelpPageTest, StartDirectoryComesFirst) {
  TempTree tree;
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(Q(tree.Root())));
  const QString elsewhere = FindHelpPage();
  EXPECT_FALSE(elsewhere.startsWith(Canon(tree.Root()) + QLatin1Char('/')));
  tree.CreateFile("quorv.htm", "<html></html>");
  EXPECT_EQ(QFileInfo(FindHelpPage()).canonicalFilePath(), Canon(tree.Path("quorv.htm")));
  QDir::setCurrent(saved);
}

}  // namespace
