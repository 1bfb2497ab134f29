// The pane's labels, statistics, saving, clipboard copies and the jump
// between duplicates.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include "CrcTwins.h"
#include "DisplayFixture.h"
#include "ListFormats.h"
#include "MyListFileSupport.h"
#include "ReadFolderUnit.h"
#include "WorkGate.h"

namespace {

using TreeListViewResultsTest = DisplayFixture;

// Before any list and after ShowList(nullptr), each caption is bare: the list name, the source and
// the comparison text are all empty.
TEST_F(TreeListViewResultsTest, LabelsOfAListWithoutAndWithComparison) {
  EXPECT_EQ(up->lblListName->text(), U8("リスト名："));  // the bare caption before any list
  paneUp->ShowList(nullptr);
  EXPECT_EQ(up->lblListName->text(), U8("リスト名："));
  EXPECT_EQ(up->lblReadFrom->text(), U8("読込元："));
  EXPECT_EQ(up->lblCmp->text(), QString());

  // Load writes the one-record list to 名前.lft under the fixture's folder and opens it, so the
  // source caption shows that file's native path and the comparison caption the total of one file.
  Load(kUp, "名前", {{"", "a", ".txt", 1, 1000, 1}});
  EXPECT_EQ(up->lblListName->text(), U8("リスト名：名前"));
  EXPECT_EQ(up->lblReadFrom->text(), U8("読込元：") + QString::fromUtf8(files.Path("名前.lft")));
  EXPECT_EQ(up->lblCmp->text(), U8("総ファイル数：1"));
}

// The upper list carries CRC 1 and the lower list has no CRC at all (nullopt); the comparison
// still ends normally but posts exactly one warning.
TEST_F(TreeListViewResultsTest, CompareWarnsAboutMissingCrcOnly) {
  Load(kUp, "withcrc", {{"", "a", ".txt", 1, 1000, 1}});
  const std::string path = WriteListFile("nocrc", {{"", "a", ".txt", 1, 1000, std::nullopt}});
  ASSERT_EQ(Open(kDown, path, "nocrc", OpenKind::kListTable), Rc::kOk);
  ASSERT_EQ(Compare(), Rc::kOk);
  ASSERT_EQ(seam.messages.size(), 1);
  EXPECT_EQ(seam.messages[0], U8("警告：比較の際、ＣＲＣが揃っていない為、正確な比較が出来ていない可能性があります。"
                                 "詳しくはヘルプを見て下さい。"));
  // Column 5 is the 比 mark column; with the tree's root selected the table has no file row, so the
  // cell is empty.
  EXPECT_EQ(Cell(*paneUp, 0, 5), QString());  // root selected: nothing shown
  EXPECT_EQ(panels->StatusText(), U8("比較終了"));
}

// CrcTwins yields two contents that the CRC cannot tell apart. Written at the same size and time,
// they look the same without digests (kSame), while xxh128 digests split them (kCrcDiff).
TEST_F(TreeListViewResultsTest, DigestsDecideContentAndTravelWithTheSavedList) {
  auto [one, two] = CrcTwins();
  files.CreateFile("a/f.bin", one, 1000000000);
  files.CreateFile("b/f.bin", two, 1000000000);
  struct Case {
    const char* name;
    DigestKind kind;
    Mark mark;
  };
  for (const Case& c :
       {Case{"no digests", DigestKind::kNone, Mark::kSame}, Case{"xxh128", DigestKind::kXxh128, Mark::kCrcDiff}}) {
    SCOPED_TRACE(c.name);
    collection->SetDigestKind(c.kind);
    // Each case's name is appended to the list names, so the second pass builds new lists instead
    // of reusing the first ones.
    ASSERT_EQ(Make(kUp, InternalPath("a/"), std::string("a") + c.name), Rc::kOk);
    ASSERT_EQ(Make(kDown, InternalPath("b/"), std::string("b") + c.name), Rc::kOk);
    ASSERT_EQ(Compare(), Rc::kOk);
    EXPECT_EQ(paneUp->currentLF->views[View::kAsRead][0]->state, c.mark);
    EXPECT_EQ(paneDown->currentLF->views[View::kAsRead][0]->state, c.mark);
  }
  // Saved and read again, the list brings its digests back.
  ASSERT_EQ(paneUp->currentLF->WriteList(InternalPath("a.lft"), format::kListTable, 1), Rc::kOk);
  EXPECT_TRUE(QFile::exists(QString::fromUtf8(files.Path("a.lft.xxh128"))));
  MyListFile back(9);
  // Reading the list back finds that side file: the kind is restored and the first record read has
  // a digest.
  ASSERT_EQ(ReadList(back, InternalPath("a.lft"), "back", format::kListTable, NoProgress), Rc::kOk);
  EXPECT_EQ(back.digests.kind, DigestKind::kXxh128);
  EXPECT_NE(back.digests.Of(*back.views[View::kAsRead][0]), nullptr);
}

// A list made from a folder without digests and compared with a list that
// keeps them reads digests of that kind from its folder first: the pair the
// CRC-16 cannot tell apart is Ｃ, as between two lists with digests.
TEST_F(TreeListViewResultsTest, AFolderListReadsTheDigestsOfTheOtherListBeforeTheComparison) {
  // a/ and b/ hold the same pair of files: f differs only in content that the CRC misses, and g is
  // identical.
  auto [one, two] = CrcTwins();
  files.CreateFile("a/f.bin", one, 1000000000);
  files.CreateFile("a/g.bin", "same", 1000000000);
  files.CreateFile("b/f.bin", two, 1000000000);
  files.CreateFile("b/g.bin", "same", 1000000000);
  // The saved list keeps SHA-256 digests; the kind is then reset to kNone so that lists made later
  // from b/ start without digests.
  collection->SetDigestKind(DigestKind::kSha256);
  ASSERT_EQ(Make(kUp, InternalPath("a/"), "a"), Rc::kOk);
  ASSERT_EQ(paneUp->currentLF->WriteList(InternalPath("a.lft"), format::kListTable, 1), Rc::kOk);
  collection->SetDigestKind(DigestKind::kNone);
  // The first pass (tag "2") puts the folder list in the lower pane, and the second (tag "1") puts
  // it in the upper pane, so both directions of the digest fetch are covered.
  for (PaneId folderPane : {kDown, kUp}) {
    const std::string tag = folderPane == kUp ? "1" : "2";
    SCOPED_TRACE(tag);
    ASSERT_EQ(
        Open(OtherPane(folderPane), InternalPath("a.lft"), "saved" + tag, OpenKind::kListTable),
        Rc::kOk);
    ASSERT_EQ(Make(folderPane, InternalPath("b/"), "b" + tag), Rc::kOk);
    MyListFile* folderList = collection->Pane(folderPane).currentLF;
    ASSERT_FALSE(folderList->digests.Any());
    ASSERT_EQ(Compare(), Rc::kOk);
    EXPECT_EQ(folderList->digests.kind, DigestKind::kSha256);
    // In both panes, after the digests are read, only f is Ｃ and g is the single ○, so CmpSameNum
    // is 1 on each side.
    for (TreeListView* pane : {paneUp.get(), paneDown.get()}) {
      const MyListFile& list = *pane->currentLF;
      for (int i = 0; i < list.NowN; ++i)
        EXPECT_EQ(list.views[View::kAsRead][i]->state,
                  list.views[View::kAsRead][i]->Name() == "f" ? Mark::kCrcDiff : Mark::kSame);
      EXPECT_EQ(list.CmpSameNum, 1);
    }
    EXPECT_FALSE(readFolder->isVisible());
  }
  // Stopped while the digests are read, the comparison does not take place.
  ASSERT_EQ(Make(kUp, InternalPath("b/"), "stopped"), Rc::kOk);
  // The folder-reading dialog's button is clicked at the first CRC-phase progress report, stopping
  // the digest read partway through.
  AtFirstProgress(seam, ProgressPhase::kCrc, [&] { readFolder->BitBtn->click(); });
  // Stopping is not an error: Compare returns kOk, but the status reads 比較中止, no digests are kept
  // and the list stays uncompared.
  ASSERT_EQ(Compare(), Rc::kOk);
  EXPECT_EQ(panels->StatusText(), U8("比較中止"));
  EXPECT_FALSE(paneUp->currentLF->digests.Any());
  EXPECT_EQ(paneUp->currentLF->Compared, CompareState::kNone);
  EXPECT_FALSE(readFolder->isVisible());
}

// With no list loaded, both the comparison and the duplicate search report the same message once
// and return kReported.
TEST_F(TreeListViewResultsTest, CompareAndSearchWithoutListsReportOnce) {
  EXPECT_EQ(Compare(), Rc::kReported);
  EXPECT_EQ(Duplicates(kDown, DuplicateSearch::kNameSizeCrc), Rc::kReported);
  EXPECT_EQ(seam.messages, (QStringList{U8("リストが選ばれていません"), U8("リストが選ばれていません")}));
  Load(kUp, "one", {{"", "a", ".txt", 1, 1000, 1}});
  // A search kind outside the enum (9) falls through to the unknown-error message instead of
  // running a search.
  EXPECT_EQ(Duplicates(kUp, static_cast<DuplicateSearch>(9)), Rc::kReported);
  EXPECT_EQ(seam.messages.last(), U8("原因不明のエラーです"));
}

// Statistics for folder S include its subfolder T. same is ○ (1 file, 100 bytes); small is 小 (10
// against 20); gone is missing below, so × (1,000 bytes). The total is 3 files and 100+10+1,000 =
// 1,110 bytes; outside is not in S and is not counted.
TEST_F(TreeListViewResultsTest, StatisticsRowsOfAComparedSubFolder) {
  const int upper = Load(kUp, "u",
                         {{"S\\", "same", ".txt", 100, 1000, 1},
                          {"S\\T\\", "small", ".txt", 10, 1000, 2},
                          {"S\\T\\", "gone", ".txt", 1000, 1000, 3},
                          {"", "outside", ".txt", 5, 1000, 4}});
  Load(kDown, "l", {{"S\\", "same", ".txt", 100, 1000, 1}, {"S\\T\\", "small", ".txt", 20, 1000, 2}});
  ASSERT_EQ(Compare(), Rc::kOk);
  // The click selects the tree child named S under list node 1, so the statistics describe ./S/.
  Click(kUp, Child(Index(Slot(upper)->GetTreeNode(1)), U8("S")));
  PaneStatistics s;
  paneUp->GetStatistics(Slot(upper), s);
  EXPECT_EQ(s.listName, U8("u"));
  EXPECT_EQ(s.folder, U8("./S/"));
  const char* expected[10] = {"lと比較",
                              "○：1個(100 bytes)",
                              "時：",
                              "新：0個(0 bytes)",
                              "古：0個(0 bytes)",
                              "Ｃ：0個(0 bytes)",
                              "大：0個(0 bytes)",
                              "小：1個(10 bytes)",
                              "×：1個(1,000 bytes)",
                              "計：3個(1,110 bytes)"};
  // One flag per text row; only row 2 (時) is 0, and its text carries no count.
  const int flags[10] = {1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.texts[k], U8(expected[k]));
    EXPECT_EQ(s.flags[k], flags[k]);
  }

  PaneStatistics none;
  // A null list still fills the captions, but with no counts, a zero total flag and an empty list
  // name.
  paneUp->GetStatistics(nullptr, none);
  EXPECT_EQ(none.texts[1], U8("○："));
  EXPECT_EQ(none.flags[9], 0);
  EXPECT_TRUE(none.listName.isEmpty());
}

TEST_F(TreeListViewResultsTest, StatisticsOfAnUncomparedAndASearchedList) {
  // Both files share name, size and CRC (7 bytes, CRC 1) in different folders, so before any
  // comparison the total is 2 files and 7+7 = 14 bytes.
  const int slot = Load(kUp, "d", {{"A\\", "x", ".txt", 7, 1000, 1}, {"B\\", "x", ".txt", 7, 1000, 1}});
  PaneStatistics s;
  paneUp->GetStatistics(Slot(slot), s);
  EXPECT_EQ(s.texts[0], U8("未比較"));
  EXPECT_EQ(s.texts[9], U8("計：2個(14 bytes)"));
  EXPECT_EQ(s.folder, U8("./"));
  // After a name+size+CRC search, the heading names the search kind and both files count as ○; row
  // 3 (新) is turned off.
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kNameSizeCrc), Rc::kOk);
  paneUp->GetStatistics(Slot(slot), s);
  EXPECT_EQ(s.texts[0], U8("重複ファイル（名前+サイズ+ＣＲＣ）"));
  EXPECT_EQ(s.texts[1], U8("○：2個(14 bytes)"));
  EXPECT_EQ(s.flags[3], 0);
}

TEST_F(TreeListViewResultsTest, SavingChecksTheExtensionAndRemembersTheFolder) {
  const int slot = Load(kUp, "keep", {{"", "a", ".txt", 1, 1000, 1}});
  files.CreateDir("other");
  files.CreateDir("third");
  const QString txt = QString::fromUtf8(files.Path("other/name.txt"));
  const QString upper = QString::fromUtf8(files.Path("third/name.LFT"));
  // saveAnswers feeds the save dialog in order: first a .txt name, then an upper-case .LFT name.
  seam.saveAnswers = {txt, upper};

  // The .txt answer is refused with the extension message and nothing is written, yet its folder
  // is still remembered in workingDirSD.
  collection->Pane(kUp).Save();
  EXPECT_EQ(seam.messages, QStringList{U8("拡張子はlft(推奨)かlfにして下さい")});
  EXPECT_FALSE(QFile::exists(txt));
  EXPECT_EQ(seam.shown[0].text, U8("keep.lft"));  // proposed name
  EXPECT_EQ(paneUp->workingDirSD, InternalPath("other/"));

  // The second dialog opens in that remembered folder. The .LFT extension is accepted regardless
  // of case, and a successful save clears the list's modified count.
  collection->Pane(kUp).Save();
  EXPECT_EQ(seam.saveFolders[1], QString::fromUtf8(files.Path("other/")));
  EXPECT_EQ(seam.messages.last(), U8("保存しました"));
  EXPECT_EQ(panels->StatusText(), U8("保存終了"));
  MyListFile back(9);
  EXPECT_EQ(ReadList(back, InternalPath("third/name.LFT"), "back", format::kListTable, NoProgress), Rc::kOk);
  EXPECT_EQ(Slot(slot)->modified, 0);
}

TEST_F(TreeListViewResultsTest, OverwriteIsAskedAndCancelLeavesTheFile) {
  Load(kUp, "over", {{"", "a", ".txt", 1, 1000, 1}});
  const std::string existing = files.CreateFile("over.lf", "old contents");
  const QString chosen = QString::fromUtf8(existing);
  // Both dialog answers pick the existing over.lf; the first overwrite question is answered no and
  // the second yes.
  seam.saveAnswers = {chosen, chosen};
  seam.yesNoAnswers = {false, true};

  // Declining the overwrite cancels the save (保存中止) and leaves the old bytes untouched.
  collection->Pane(kUp).Save();
  EXPECT_EQ(seam.questions, QStringList{chosen + U8("を上書きしますか？")});
  EXPECT_EQ(panels->StatusText(), U8("保存中止"));
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old contents"));
  file.close();

  collection->Pane(kUp).Save();
  EXPECT_EQ(seam.messages, QStringList{U8("保存しました")});
  MyListFile back(9);
  // An .lf name is written in the older list format, so it is read back with format::kOldList.
  EXPECT_EQ(ReadList(back, InternalPath("over.lf"), "back", format::kOldList, NoProgress), Rc::kOk);

  // A folder that does not exist: nothing to overwrite, the save fails.
  seam.saveAnswers = {QString::fromUtf8(files.Path("missing/x.lft"))};
  collection->Pane(kUp).Save();
  EXPECT_EQ(seam.messages.last(), U8("保存に失敗しました（ファイルまたはフォルダがありません）"));
  EXPECT_EQ(seam.questions.size(), 2);
  // Cancel: nothing happens at all.
  const size_t shown = seam.shown.size();
  collection->Pane(kUp).Save();
  EXPECT_EQ(seam.shown.size(), shown + 1);
}

TEST_F(TreeListViewResultsTest, ClipboardAndStatusPanelShowNativePaths) {
  files.CreateFile("base/表/readme.txt", "x");
  ASSERT_EQ(Make(kUp, InternalPath("base/"), "base"), Rc::kOk);
  const MyListFile* list = Slot(0);
  // The click selects the child 表 under the first child of list node 0; no row is selected yet, so
  // no path is available.
  Click(kUp, Child(First(Index(list->GetTreeNode(0))), U8("表")));
  std::string path;
  EXPECT_EQ(paneUp->GetSelectedPath(path), Rc::kNoSelection);
  SelectRow(kUp, 0);
  ASSERT_EQ(paneUp->GetSelectedPath(path), Rc::kOk);
  // GetSelectedPath returns the internal form, with backslash separators and the folder name
  // converted by QtText::FromUserText.
  EXPECT_EQ(path, QtText::FromUserText(U8("表")) + "\\readme.txt");
  EXPECT_EQ(paneUp->GetSelectedRecord(), 0);

  // The info panel and the relative copy use '/' separators and user text. The absolute copy
  // prefixes the native path of the folder the list was made from.
  collection->Pane(kUp).ShowSelectedPath();
  EXPECT_EQ(panels->InfoText(), U8("表/readme.txt"));
  collection->Pane(kUp).CopyRelativePath();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), U8("表/readme.txt"));
  collection->Pane(kUp).CopyAbsolutePath();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(files.Path("base/表/readme.txt")));

  // The row is the record: a change of the record shows, and the
  // selection still names it.
  ASSERT_EQ(list->RecordAt(0, View::kFolders)->SetNames(list->RecordAt(0, View::kFolders)->Folder(), "other", ".txt"),
            Rc::kOk);
  EXPECT_EQ(Cell(*paneUp, 0, 0), U8("other"));
  EXPECT_EQ(paneUp->GetSelectedRecord(), 0);
}

// Three copies in three folders (name + size + CRC), and a pair found only by
// size + CRC.
std::vector<ListRow> DuplicateRows() {
  // Record indexes in order: A dup 0, solo 1, B dup 2, C dup 3, x 4, y 5. C's dup differs only in
  // time.
  return {{"A\\", "dup", ".txt", 10, 1000, 1}, {"A\\", "solo", ".txt", 11, 1000, 2},
          {"B\\", "dup", ".txt", 10, 1000, 1}, {"C\\", "dup", ".txt", 10, 2000, 1},
          {"D\\", "x", ".bin", 50, 1000, 5},   {"D\\", "y", ".bin", 50, 1000, 5}};
}

// The current index's row, read in column 0; folder mode puts the name there.
QString SelectedName(const TestPane& pane) {
  return pane.listView->currentIndex().siblingAtColumn(0).data().toString();
}

// Starting from A's dup, each jump moves to the next folder of its name+size+CRC group and wraps:
// B, C, A, then B again, updating the tree selection and the info panel each time.
TEST_F(TreeListViewResultsTest, JumpsVisitEveryFolderOfTheGroupAndWrapAround) {
  const int slot = Load(kUp, "jump", DuplicateRows());
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kNameSizeCrc), Rc::kOk);
  const MyListFile* list = Slot(slot);
  Click(kUp, list->GetTreeNode(1));  // A\: dup, solo
  SelectRow(kUp, 0);
  const QString folders[] = {U8("B"), U8("C"), U8("A"), U8("B")};
  for (const QString& folder : folders) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_EQ(collection->Pane(kUp).JumpToDuplicate(), Rc::kOk);
    EXPECT_EQ(up->treeView->currentIndex().data().toString(), folder);
    EXPECT_EQ(SelectedName(*up), U8("dup"));
    EXPECT_EQ(panels->InfoText(), folder + U8("/dup.txt"));
  }
  // A file without duplicate stays where it is.
  Click(kUp, list->GetTreeNode(1));
  SelectRow(kUp, 1);
  EXPECT_EQ(collection->Pane(kUp).JumpToDuplicate(), Rc::kOk);
  EXPECT_EQ(SelectedName(*up), U8("solo"));
}

TEST_F(TreeListViewResultsTest, TwoMemberGroupAlternates) {
  const int slot = Load(kUp, "pair", DuplicateRows());
  // A size+CRC search groups x and y despite their different names, so a two-member group just
  // flips between them.
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kSizeCrc), Rc::kOk);
  Click(kUp, Slot(slot)->GetTreeNode(4));  // D\: x, y
  SelectRow(kUp, 0);
  for (const char* name : {"y", "x", "y"}) {
    EXPECT_EQ(collection->Pane(kUp).JumpToDuplicate(), Rc::kOk);
    EXPECT_EQ(SelectedName(*up), U8(name));
  }
}

TEST_F(TreeListViewResultsTest, JumpNeedsFolderModeASelectionAndASearch) {
  const int slot = Load(kUp, "nojump", DuplicateRows());
  Click(kUp, Slot(slot)->GetTreeNode(1));
  // With no row selected the jump is refused; a row without any search returns kOk and stays put.
  EXPECT_EQ(collection->Pane(kUp).JumpToDuplicate(), Rc::kNotJumpable);  // no row
  SelectRow(kUp, 0);
  EXPECT_EQ(collection->Pane(kUp).JumpToDuplicate(), Rc::kOk);  // not searched: nothing happens
  EXPECT_EQ(SelectedName(*up), U8("dup"));
  // In display-all mode the jump is refused again, and none of these cases posts a message.
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  SelectRow(kUp, 0);
  EXPECT_EQ(collection->Pane(kUp).JumpToDuplicate(), Rc::kNotJumpable);
  EXPECT_TRUE(seam.messages.isEmpty());
}

TEST_F(TreeListViewResultsTest, PopupsEnableTheirItems) {
  const int slot = Load(kUp, "pop", DuplicateRows());
  Click(kUp, Slot(slot)->GetTreeNode(1));
  const QRect rect = up->listView->visualRect(up->listView->model()->index(0, 0));
  // A right click at row 0's centre opens the list menu. Absolute copy is off because the list was
  // read from a file, and jump is off because no search has run.
  paneUp->ListPopup(Qt::RightButton, rect.center().x(), rect.center().y());
  EXPECT_TRUE(up->popupList->isVisible());
  EXPECT_FALSE(up->miCopyAbs->isEnabled());  // read from a file
  EXPECT_TRUE(up->miCopyRel->isEnabled());
  EXPECT_FALSE(up->miJumpTo->isEnabled());
  up->popupList->hide();

  // With both property windows shown, the tree menu opens with its property item disabled; a left
  // click opens no menu.
  property1->show();
  property2->show();
  const QRect node = up->treeView->visualRect(up->treeView->currentIndex());
  paneUp->TreePopup(Qt::RightButton, node.center().x(), node.center().y());
  EXPECT_TRUE(up->popupTree->isVisible());
  EXPECT_FALSE(up->miProperty->isEnabled());
  up->popupTree->hide();
  paneUp->TreePopup(Qt::LeftButton, node.center().x(), node.center().y());
  EXPECT_FALSE(up->popupTree->isVisible());
}

}  // namespace
