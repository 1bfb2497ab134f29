// The actions on duplicates in the window, end to end on real files: a
// group moved to the trash (a trash of the test's own) or replaced by hard
// links, the confirmation and its cancel, a file changed after the search,
// and no action for a list read from a list file.
#include <sys/stat.h>

#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "AppFixture.h"
#include "DupActionUnit.h"
#include "StatusPanels.h"
#include "TestTrash.h"

namespace {

// Before QApplication and GLib start: they read HOME once.
const TempTree& trash = TestTrash();

constexpr time_t kTime = 1600000000;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// What the confirmation showed.
struct Shown {
  QString summary;
  QStringList rows;  // "path: what happens"
  QString undo;
};

class QuorvDupActionTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    EmptyTestTrash();
    // A/same.txt stays (the first path); C/same.txt is newer.
    work.CreateFile("d/A/same.txt", "copy", kTime);
    work.CreateFile("d/B/same.txt", "copy", kTime);
    work.CreateFile("d/C/same.txt", "copy", kTime + 10);
    work.CreateFile("d/other.txt", "else", kTime);
  }

  // Makes the list, saves it (so that it counts as unchanged), searches
  // duplicates by name, size and CRC and selects same.txt in folder.
  void SearchAndSelect(const QString& folder) {
    MakeList(kUp, work.Path("d"));
    SaveList(kUp, work.Path("saved.lft"));
    ASSERT_EQ(slot(0)->modified, 0);
    messages().clear();  // "保存しました"
    Ui<QToolButton>("SpeedButtonUDouble3")->click();
    Select(folder, QStringLiteral("same"));
  }

  void Select(const QString& folder, const QString& name) {
    Click(kUp, Folder(kUp, {folder}));
    const int row = TableNames(kUp).indexOf(name);
    ASSERT_GE(row, 0);
    table(kUp)->setCurrentIndex(table(kUp)->model()->index(row, 0));
  }

  // Answers the confirmation with answer after before, and records it.
  void Confirm(int answer, Shown* shown = nullptr, std::function<void()> before = nullptr) {
    modals.push_back([=](QDialog* dialog) {
      auto* form = qobject_cast<TFormDupAction*>(dialog);
      EXPECT_NE(form, nullptr);
      if (form && shown) {
        shown->summary = form->LabelSummary->text();
        shown->undo = form->LabelUndo->text();
        for (int i = 0; i < form->ListFiles->topLevelItemCount(); ++i)
          shown->rows << form->ListFiles->topLevelItem(i)->text(0) + QStringLiteral(": ") +
                             form->ListFiles->topLevelItem(i)->text(1);
      }
      if (before) before();
      return answer;
    });
  }

  QString Status() { return Ui<StatusPanels>("StatusPanels")->panel0->text(); }

  // The contents of the files in the trash.
  static QStringList Trashed() {
    QStringList contents;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TestTrashFiles(), ec))
      contents << Q(ReadFile(entry.path()));
    return contents;
  }

  // The records named same, by folder.
  std::map<std::string, const FileData*> Same() {
    std::map<std::string, const FileData*> found;
    for (int i = 0; i < slot(0)->NowN; ++i) {
      const FileData* r = slot(0)->RecordAt(i, View::kAsRead);
      if (r->Name() == "same") found[std::string(r->Folder())] = r;
    }
    return found;
  }
};

TEST_F(QuorvDupActionTest, TrashMovesTheOtherCopiesAndTheListAndTreeFollow) {
  SearchAndSelect(QStringLiteral("B"));
  // A second list below it in the tree, then back to the searched one.
  MakeList(kUp, MakeTree("t"));
  Select(QStringLiteral("B"), QStringLiteral("same"));
  EXPECT_TRUE(Ui<QAction>("MenuUpTrash")->isEnabled());
  Shown shown;
  Confirm(QDialog::Accepted, &shown);
  Ui<QAction>("MenuUpTrash")->trigger();

  // The first path stays; the chosen file is not the one that stays, and
  // the confirmation says so.
  EXPECT_TRUE(shown.summary.contains(U8("残すファイル：A/same.txt"))) << shown.summary.toStdString();
  EXPECT_TRUE(shown.summary.contains(U8("選んだファイル B/same.txt ではなく"))) << shown.summary.toStdString();
  EXPECT_EQ(shown.rows,
            (QStringList{U8("A/same.txt: 残す"), U8("B/same.txt: ごみ箱へ移動"), U8("C/same.txt: ごみ箱へ移動")}));
  EXPECT_TRUE(shown.undo.contains(U8("ごみ箱から元に戻せます")));

  EXPECT_EQ(ReadFile(work.Path("d/A/same.txt")), "copy");
  EXPECT_FALSE(std::filesystem::exists(work.Path("d/B/same.txt")));
  EXPECT_FALSE(std::filesystem::exists(work.Path("d/C/same.txt")));
  EXPECT_EQ(Trashed(), (QStringList{QStringLiteral("copy"), QStringLiteral("copy")}));
  EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Status(), U8("ごみ箱へ移動終了（2個）"));

  // The list lost their records, the tree the folders they emptied; the
  // file that stayed has no duplicate any more.
  EXPECT_EQ(slot(0)->NowN, 2);
  ASSERT_EQ(Same().size(), 1u);
  EXPECT_EQ(Same().begin()->second->doubledIndex, 0);
  EXPECT_EQ(Same().begin()->second->state, Mark::kMissing);
  ASSERT_EQ(Roots(kUp), 2);  // its tree stays where it was
  EXPECT_EQ(Root(kUp, 0).data().toString(), QStringLiteral("d"));
  EXPECT_FALSE(Folder(kUp, {QStringLiteral("B")}).isValid());
  EXPECT_TRUE(Folder(kUp, {QStringLiteral("A")}).isValid());
  EXPECT_EQ(tree(kUp)->currentIndex(), Folder(kUp, {}));  // B's parent, the base folder
  EXPECT_EQ(TableNames(kUp), QStringList{QStringLiteral("other")});
  // Changed since it was saved: the close asks.
  EXPECT_EQ(slot(0)->modified, 1);
  EXPECT_TRUE(q().HasUnsavedLists());
}

TEST_F(QuorvDupActionTest, HardLinksMakeTheCopiesNamesOfTheKeptFile) {
  SearchAndSelect(QStringLiteral("A"));
  Shown shown;
  Confirm(QDialog::Accepted, &shown);
  // From the table's own menu, as a right click shows it.
  Ui<QAction>("PopupMenuUpListLink")->trigger();
  QApplication::processEvents();

  EXPECT_FALSE(shown.summary.contains(U8("選んだファイル")));
  EXPECT_EQ(shown.rows, (QStringList{U8("A/same.txt: 残す"), U8("B/same.txt: ハードリンクに置き換え"),
                                     U8("C/same.txt: ハードリンクに置き換え")}));
  EXPECT_TRUE(shown.undo.contains(U8("元に戻せません")));
  const ino_t kept = Inode(work.Path("d/A/same.txt"));
  EXPECT_EQ(Inode(work.Path("d/B/same.txt")), kept);
  EXPECT_EQ(Inode(work.Path("d/C/same.txt")), kept);
  EXPECT_EQ(ReadFile(work.Path("d/C/same.txt")), "copy");
  EXPECT_TRUE(Trashed().isEmpty());
  EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();

  // Every name stays; being one file, they are no duplicates of each other
  // any more, and the link has the kept file's time.
  EXPECT_EQ(slot(0)->NowN, 4);
  ASSERT_EQ(Same().size(), 3u);
  for (const auto& [folder, record] : Same()) {
    EXPECT_EQ(record->doubledIndex, 0) << folder;
    EXPECT_EQ(record->mtime, kTime) << folder;
  }
  EXPECT_TRUE(Folder(kUp, {QStringLiteral("C")}).isValid());
  EXPECT_EQ(slot(0)->modified, 1);
  EXPECT_EQ(Status(), U8("ハードリンクに置き換え終了（2個）"));
}

TEST_F(QuorvDupActionTest, CancelChangesNothing) {
  SearchAndSelect(QStringLiteral("B"));
  const int group = Same().at("B\\")->doubledIndex;
  Confirm(QDialog::Rejected);
  Ui<QAction>("MenuUpTrash")->trigger();

  for (const char* path : {"d/A/same.txt", "d/B/same.txt", "d/C/same.txt"})
    EXPECT_EQ(ReadFile(work.Path(path)), "copy") << path;
  EXPECT_TRUE(Trashed().isEmpty());
  EXPECT_EQ(slot(0)->NowN, 4);
  EXPECT_EQ(Same().at("C\\")->doubledIndex, group);
  EXPECT_EQ(slot(0)->modified, 0);
  EXPECT_EQ(Status(), U8("ごみ箱へ移動中止"));
}

TEST_F(QuorvDupActionTest, AFileChangedAfterTheSearchIsRefusedAndKept) {
  SearchAndSelect(QStringLiteral("A"));
  // It changes while the confirmation is on the screen.
  Confirm(QDialog::Accepted, nullptr, [this] { work.CreateFile("d/C/same.txt", "new!", kTime + 20); });
  Ui<QAction>("MenuUpTrash")->trigger();

  EXPECT_FALSE(std::filesystem::exists(work.Path("d/B/same.txt")));
  EXPECT_EQ(ReadFile(work.Path("d/C/same.txt")), "new!");
  EXPECT_EQ(Trashed(), QStringList{QStringLiteral("copy")});
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0], U8("ごみ箱へ移動終了（1個）\n次のファイルはそのままです。\n"
                              "C/same.txt：検索の後に変更されたか、なくなりました"));
  EXPECT_EQ(slot(0)->NowN, 3);
  EXPECT_EQ(Same().count("C\\"), 1u);

  // Searched again, the changed file is no copy: the whole group is left.
  Select(QStringLiteral("A"), QStringLiteral("same"));
  ASSERT_TRUE(Ui<QAction>("MenuUpLink")->isEnabled());  // the search still counts C's old CRC
  Ui<QAction>("MenuUpLink")->trigger();
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[1].contains(U8("C/same.txt：検索の後に変更されたか、なくなりました")))
      << messages()[1].toStdString();
  EXPECT_TRUE(modals.empty() && hook->shown.back().kind == UiSeam::TestHook::Kind::kMessage);
  EXPECT_NE(Inode(work.Path("d/C/same.txt")), Inode(work.Path("d/A/same.txt")));
}

TEST_F(QuorvDupActionTest, OnlyAMemberOfAGroupOfAFolderListOffersTheActions) {
  MakeList(kUp, work.Path("d"));
  SaveList(kUp, work.Path("saved.lft"));
  ChooseFiles(work.Root(), {QStringLiteral("saved.lft")});
  ASSERT_EQ(q().CmdOpen(kDown), CommandResult::kDone);
  ASSERT_EQ(lists().Lists().Count(), 2);
  auto offered = [this](const char* pane) {
    const std::string side(pane);
    return Ui<QAction>(("Menu" + side + "Trash").c_str())->isEnabled() &&
           Ui<QAction>(("Menu" + side + "Link").c_str())->isEnabled();
  };

  // Not before a search, nor on a file without a duplicate.
  Select(QStringLiteral("A"), QStringLiteral("same"));
  EXPECT_FALSE(offered("Up"));
  Ui<QToolButton>("SpeedButtonUDouble3")->click();
  Select(QStringLiteral("A"), QStringLiteral("same"));
  EXPECT_TRUE(offered("Up"));
  Click(kUp, Folder(kUp, {}));
  table(kUp)->setCurrentIndex(table(kUp)->model()->index(TableNames(kUp).indexOf(QStringLiteral("other")), 0));
  EXPECT_FALSE(offered("Up"));

  // The list read from its file knows paths, not files: no action, not even
  // when asked for directly.
  Ui<QToolButton>("SpeedButtonDDouble3")->click();
  Click(kDown, Folder(kDown, {QStringLiteral("A")}));
  table(kDown)->setCurrentIndex(table(kDown)->model()->index(TableNames(kDown).indexOf(QStringLiteral("same")), 0));
  ASSERT_GT(Record(pane(kDown).currentLF, "same")->doubledIndex, 0);
  EXPECT_FALSE(offered("Down"));
  const QRect row = table(kDown)->visualRect(table(kDown)->currentIndex());
  q().CmdListMouseUp(kDown, Qt::RightButton, row.center().x(), row.center().y());
  EXPECT_FALSE(Ui<QAction>("PopupMenuDownListTrash")->isEnabled());
  EXPECT_FALSE(Ui<QAction>("PopupMenuDownListLink")->isEnabled());
  Ui<QMenu>("PopupMenuDownList")->close();
  const size_t shownBefore = hook->shown.size();
  EXPECT_EQ(q().CmdActOnDuplicates(kDown, DuplicateAction::kTrash), CommandResult::kDone);
  EXPECT_EQ(hook->shown.size(), shownBefore);
  EXPECT_TRUE(std::filesystem::exists(work.Path("d/B/same.txt")));
}

}  // namespace
