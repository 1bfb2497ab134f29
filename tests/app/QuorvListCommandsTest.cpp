// The list commands of the main window end to end: comparing (whole lists
// and from sub-folders), duplicate search and the jump between duplicates,
// sorting, paging, display-all mode, renaming, deleting, moving, test mode,
// and the refusal of delete, move and rename while a locked command runs.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>

#include "AppFixture.h"
#include "ElidedLabel.h"
#include "FileTableModel.h"
#include "ProgramRefs.h"
#include "PropertyUnit.h"
#include "StatusPanels.h"
#include "TreeImages.h"
#include "WorkGate.h"

namespace {

constexpr time_t kTime = 1600000000;

class QuorvListCommandsTest : public AppFixture {
 protected:
  // The standard tree with differences: one.txt same size other content,
  // readme.txt newer, four.txt missing, E/five.txt added.
  std::string MakeOtherTree(const std::string& rel) {
    work.CreateFile(rel + "/readme.txt", "hello", kTime + 100);
    work.CreateFile(rel + "/A/one.txt", "1112", kTime);
    work.CreateFile(rel + "/A/B/two.txt", "22", kTime);
    work.CreateFile(rel + "/A/C/three.dat", "333", kTime);
    work.CreateFile(rel + "/E/five.txt", "55555", kTime);
    return work.Path(rel);
  }

  void LoadBoth() {
    MakeList(1, MakeTree("upper"));
    MakeList(2, MakeOtherTree("lower"));
    ASSERT_EQ(lists().lfNowN, 2);
  }

  int State(int p, std::string_view name) {
    FileData* r = Record(pane(p).currentLF, name);
    return r ? static_cast<int>(r->state) : -1;
  }
};

TEST_F(QuorvListCommandsTest, ComparesWholeListsAndMarksFilesAndFolders) {
  LoadBoth();
  EXPECT_TRUE(main->SpeedButtonUCmp->isEnabled());
  main->SpeedButtonUCmp->click();
  EXPECT_FALSE(q().IsLocked());

  const struct {
    const char* name;
    int state;
  } cases[] = {{"readme", 5}, {"one", 4}, {"two", 9}, {"three", 9}, {"four", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(State(1, c.name), c.state);
  }
  EXPECT_EQ(State(2, "five"), 1);
  EXPECT_EQ(State(2, "readme"), 6);
  EXPECT_EQ(Image(Root(1, 0)), treeimage::kRootFolderCompared);
  EXPECT_EQ(Image(Folder(1, {QStringLiteral("A")})), treeimage::kFolderMismatch);
  EXPECT_EQ(Image(Folder(1, {QStringLiteral("A"), QStringLiteral("B")})), treeimage::kFolderAllMatch);
  EXPECT_EQ(Image(Folder(1, {QStringLiteral("D")})), treeimage::kFolderMismatch);
  // The commands are enabled again afterwards.
  EXPECT_TRUE(main->SpeedButtonUCmp->isEnabled());
  EXPECT_TRUE(main->MenuUpDownCmp->isEnabled());
  EXPECT_TRUE(main->SpeedButtonDDouble3->isEnabled());
}

// The comparison runs on the worker thread: the command returns at once,
// the window goes on handling events, other commands are refused until the
// comparison has ended, and its results are shown then.
TEST_F(QuorvListCommandsTest, AComparisonRunsWhileTheWindowAnswersAndRefusesOtherCommands) {
  LoadBoth();
  hook->waitForWork = false;
  // The worker waits until the screen thread has handled an event posted
  // after the command returned.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  hook->onWorkerProgress = [released](const ProgressEvent&) { released.wait(); };
  struct Releaser {
    std::promise<void>& promise;
    bool done = false;
    void operator()() {
      if (!done) promise.set_value();
      done = true;
    }
    ~Releaser() { (*this)(); }
  } releaser{release};

  EXPECT_EQ(q().CmdCompare(), 0);
  EXPECT_TRUE(lists().work.Running());
  EXPECT_TRUE(q().IsBusy());
  EXPECT_FALSE(main->SpeedButtonUCmp->isEnabled());
  EXPECT_EQ(State(1, "readme"), 0);  // read before the work: the worker is held
  const std::vector<int> refused = {q().CmdCompare(),    q().CmdFindDuplicates(1, 1), q().CmdOpen(2),
                                    q().CmdTreeClick(1), q().CmdListClick(1),         q().CmdDelete(2),
                                    q().CmdPage(1, 0),   q().CmdSaveFromTree(1)};
  EXPECT_EQ(refused, std::vector<int>(refused.size(), 1));
  bool screenRan = false;
  QTimer::singleShot(0, main.get(), [&] {
    screenRan = true;
    releaser();
  });
  QSignalSpy ended(&lists().work, &BackgroundWork::ended);
  ASSERT_TRUE(ended.wait(10000));
  EXPECT_TRUE(screenRan);
  EXPECT_FALSE(q().IsBusy());
  EXPECT_EQ(q().RunningCommands(), 0);
  EXPECT_EQ(State(1, "readme"), 5);
  EXPECT_EQ(State(2, "five"), 1);
  EXPECT_TRUE(main->LabelUCmp->text().contains(U8("一致数")));
  EXPECT_TRUE(main->SpeedButtonUCmp->isEnabled());
  EXPECT_TRUE(messages().isEmpty());
}

// Copies on a FAT disk keep their times in 2-second steps: with the window
// checked they compare ○, a wider difference stays 古/新.
TEST_F(QuorvListCommandsTest, TheTwoSecondWindowTakesNearTimesAsEqual) {
  work.CreateFile("original/near.txt", "n", kTime);
  work.CreateFile("original/far.txt", "f", kTime);
  work.CreateFile("copy/near.txt", "n", kTime + 2);
  work.CreateFile("copy/far.txt", "f", kTime + 3);
  MakeList(1, work.Path("original"));
  MakeList(2, work.Path("copy"));
  main->MenuUpDownCmp->trigger();
  EXPECT_EQ(State(1, "near"), static_cast<int>(Mark::kOlder));
  EXPECT_EQ(State(1, "far"), static_cast<int>(Mark::kOlder));

  main->MenuTimeWindow->trigger();
  ASSERT_TRUE(main->MenuTimeWindow->isChecked());
  main->MenuUpDownCmp->trigger();
  EXPECT_EQ(State(1, "near"), static_cast<int>(Mark::kSame));
  EXPECT_EQ(State(2, "near"), static_cast<int>(Mark::kSame));
  EXPECT_EQ(State(1, "far"), static_cast<int>(Mark::kOlder));
  EXPECT_EQ(State(2, "far"), static_cast<int>(Mark::kNewer));
}

TEST_F(QuorvListCommandsTest, ComparesFromTheSelectedSubFolders) {
  LoadBoth();
  Click(1, Folder(1, {QStringLiteral("A")}));
  Click(2, Folder(2, {QStringLiteral("A")}));
  EXPECT_EQ(TableNames(1), QStringList{QStringLiteral("one")});
  main->MenuUpDownCmp->trigger();

  EXPECT_EQ(pane(1).currentLF->compareNodeLevel, 2);
  EXPECT_EQ(State(1, "one"), 4);
  EXPECT_EQ(State(1, "two"), 9);
  EXPECT_EQ(State(1, "three"), 9);
  EXPECT_EQ(State(1, "readme"), 0);
  EXPECT_EQ(State(1, "four"), 0);
  // Above the compared folder the images stay plain.
  EXPECT_EQ(Image(First(Root(1, 0))), treeimage::kFolder);
  EXPECT_EQ(Image(Folder(1, {QStringLiteral("D")})), treeimage::kFolder);
  EXPECT_EQ(Image(Folder(1, {QStringLiteral("A")})), treeimage::kFolderMismatch);
}

TEST_F(QuorvListCommandsTest, FindsDuplicatesAndJumpsBetweenThem) {
  work.CreateFile("dups/A/dup.txt", "same", kTime);
  work.CreateFile("dups/A/x.txt", "other", kTime);
  work.CreateFile("dups/D/dup.txt", "same", kTime);
  work.CreateFile("dups/D/y.txt", "same", kTime);
  MakeList(1, work.Path("dups"));

  main->SpeedButtonUDouble3->click();
  FileData* a = nullptr;
  FileData* d = nullptr;
  for (int i = 0; i < slot(0)->NowN; ++i) {
    FileData* r = slot(0)->RecordAt(i, View::kAsRead);
    if (r->Name() == "dup") (r->Folder() == "A\\" ? a : d) = r;
  }
  ASSERT_TRUE(a && d);
  EXPECT_GT(a->doubledIndex, 0);
  EXPECT_EQ(a->doubledIndex, d->doubledIndex);
  EXPECT_EQ(Record(slot(0), "y")->doubledIndex, 0);
  EXPECT_EQ(Image(Root(1, 0)), treeimage::kRootFolderDup3);
  EXPECT_EQ(Image(Folder(1, {QStringLiteral("A")})), treeimage::kFolderDup3);

  // Double click on one member shows the other one, in its own folder.
  Click(1, Folder(1, {QStringLiteral("A")}));
  const int row = TableNames(1).indexOf(QStringLiteral("dup"));
  ASSERT_GE(row, 0);
  table(1)->setCurrentIndex(table(1)->model()->index(row, 0));
  q().CmdListDoubleClick(1);
  EXPECT_EQ(tree(1)->currentIndex(), Folder(1, {QStringLiteral("D")}));
  ASSERT_TRUE(table(1)->currentIndex().isValid());
  EXPECT_EQ(table(1)->currentIndex().data().toString(), QStringLiteral("dup"));
  // The pop-up menu's jump goes back.
  main->PopupMenuUpListJumpTo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(tree(1)->currentIndex(), Folder(1, {QStringLiteral("A")}));

  // By size and CRC alone, y.txt joins the group.
  main->MenuUpFind2->trigger();
  EXPECT_EQ(Record(slot(0), "y")->doubledIndex, Record(slot(0), "dup")->doubledIndex);
  EXPECT_EQ(Image(Root(1, 0)), treeimage::kRootFolderDup2);
}

TEST_F(QuorvListCommandsTest, SortsByTheClickedColumnAndReversesOnTheSecondClick) {
  work.CreateFile("sort/a.txt", "xxx", kTime);
  work.CreateFile("sort/b.txt", "x", kTime);
  work.CreateFile("sort/c.txt", "xx", kTime);
  MakeList(1, work.Path("sort"));
  Click(1, First(Root(1, 0)));
  EXPECT_EQ(TableNames(1), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  const int sizeColumn = 2;  // 名前, 種類, サイズ in folder mode
  emit table(1)->header()->sectionClicked(sizeColumn);
  EXPECT_EQ(TableNames(1), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
  emit table(1)->header()->sectionClicked(sizeColumn);
  EXPECT_EQ(TableNames(1), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
}

TEST_F(QuorvListCommandsTest, PagesThroughAFolderOf1001FilesAndShowsAllFiles) {
  for (int i = 0; i < 1001; ++i) work.CreateFile("pages/P/f" + std::to_string(1000 + i) + ".txt", "", kTime);
  work.CreateFile("pages/top.txt", "t", kTime);
  MakeList(1, work.Path("pages"));
  Click(1, Folder(1, {QStringLiteral("P")}));
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("500/1001"));
  EXPECT_FALSE(main->SpeedButtonUL->isEnabled());
  main->SpeedButtonUR->click();
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("1000/1001"));
  EXPECT_EQ(TableNames(1).first(), QStringLiteral("f1500"));
  main->SpeedButtonURR->click();
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("1001/1001"));
  EXPECT_EQ(TableNames(1), QStringList{QStringLiteral("f2000")});
  EXPECT_FALSE(main->SpeedButtonUR->isEnabled());
  main->SpeedButtonUL->click();
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("1000/1001"));
  main->SpeedButtonULL->click();
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("500/1001"));

  // Display-all from the menu: the button follows, every file is in range.
  main->MenuUpDisplayAll->trigger();
  EXPECT_TRUE(main->SpeedButtonUAll->isChecked());
  EXPECT_TRUE(main->MenuUpDisplayAll->isChecked());
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("500/1002"));
  main->SpeedButtonUAll->click();  // the button itself turns it off again
  EXPECT_FALSE(main->SpeedButtonUAll->isChecked());
  EXPECT_FALSE(main->MenuUpDisplayAll->isChecked());
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("500/1001"));
}

TEST_F(QuorvListCommandsTest, RenamesAListAndAsksAgainForARefusedName) {
  MakeList(1, MakeTree("base"));
  QStringList prompts;
  QStringList texts;
  AnswerName(QStringLiteral("a/b"), &prompts, &texts);
  AnswerName(U8("新しい名前"), &prompts, &texts);
  main->PopupMenuUpTreeRename->trigger();
  QApplication::processEvents();

  const QString prompt = U8("新しい名前を入力してください。\nただし「\\/:,;*?\"<>|」の文字は使えません。");
  EXPECT_EQ(prompts, QStringList(2, prompt));
  EXPECT_EQ(texts, QStringList(2, QStringLiteral("base")));
  EXPECT_EQ(messages(), QStringList{U8("名前が重複しているか、使えない文字を使っています")});
  EXPECT_EQ(QtText::ToDisplay(slot(0)->LFName), U8("新しい名前"));
  EXPECT_EQ(Root(1, 0).data().toString(), U8("新しい名前"));
  EXPECT_TRUE(main->SpeedButtonUSave->isEnabled());

  // Cancel keeps the name; a pane without a list says so.
  messages().clear();
  CancelName();
  q().CmdRename(1);
  EXPECT_EQ(QtText::ToDisplay(slot(0)->LFName), U8("新しい名前"));
  q().CmdRename(2);
  EXPECT_EQ(messages(), QStringList{U8("ツリーが正しく選択されていません。")});
  EXPECT_TRUE(modals.empty());
}

TEST_F(QuorvListCommandsTest, DeletesAndMovesListsKeepingTheirMarks) {
  LoadBoth();
  MakeList(1, MakeTree("third"));
  ASSERT_EQ(lists().lfNowN, 3);
  q().CmdCompare();  // upper's current list is "third" now

  // Move the upper pane's current list down: it keeps its comparison images.
  main->MenuUpMoveTree->trigger();
  EXPECT_EQ(Roots(1), 1);
  ASSERT_EQ(Roots(2), 2);
  EXPECT_EQ(Root(2, 1).data().toString(), QStringLiteral("third"));
  EXPECT_EQ(Image(Root(2, 1)), treeimage::kRootFolderCompared);
  EXPECT_EQ(lists().lfNowN, 3);

  // Delete the upper list (slot 0): the others move down in their order.
  Click(1, Root(1, 0));
  main->PopupMenuUpTreeDelete->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Roots(1), 0);
  ASSERT_EQ(lists().lfNowN, 2);
  EXPECT_EQ(slot(0)->LFName, "lower");
  EXPECT_EQ(slot(1)->LFName, "third");
  EXPECT_FALSE(main->MenuUpDownCmp->isEnabled());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(QuorvListCommandsTest, DeleteMoveAndRenameAreRefusedWhileALockedCommandRuns) {
  for (int i = 0; i < 600; ++i) work.CreateFile("many/P/f" + std::to_string(i) + ".txt", "", kTime);
  MakeList(1, work.Path("many"));
  const QModelIndex folder = Folder(1, {QStringLiteral("P")});
  tree(1)->setCurrentIndex(folder);
  hook->shown.clear();

  Click(1, folder);
  // While a folder is read into the lower pane (on the worker thread, the
  // window answering), the upper tree's menu asks to delete, move and
  // rename the list shown there.
  std::vector<int> results;
  AtFirstProgress(*hook, ProgressPhase::kScan, [&] {
    results.push_back(q().CmdDelete(1));
    results.push_back(q().CmdMoveTree(1));
    results.push_back(q().CmdRename(1));
    results.push_back(q().CmdPage(1, page::kNext));  // locked: refused as well
    results.push_back(q().CmdListClick(1));          // reads no list while the worker holds them
  });
  ChooseFolder(work.Path("many/P"));
  q().CmdOpen(2);
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(lists().lfNowN, 2);
  EXPECT_EQ(Roots(1), 1);
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("500/600"));
  EXPECT_TRUE(messages().isEmpty());
  ASSERT_EQ(hook->shown.size(), 1u);  // the open dialog; the name dialog never came
  EXPECT_EQ(hook->shown[0].kind, UiSeam::TestHook::Kind::kModal);

  // The same with the lock taken by the close question's release: still
  // refused while the command is on the stack.
  lists().lock.Take();
  EXPECT_EQ(q().CmdDelete(1), 1);
  lists().lock.Give();
  EXPECT_EQ(lists().lfNowN, 2);
}

TEST_F(QuorvListCommandsTest, LockedCommandsAreRefusedWhileTheLockIsSet) {
  MakeList(1, MakeTree("base"));
  hook->shown.clear();
  lists().lock.Take();
  EXPECT_EQ(q().CmdCompare(), 1);
  EXPECT_EQ(q().CmdFindDuplicates(1, 1), 1);
  EXPECT_EQ(q().CmdOpen(2), 1);
  EXPECT_EQ(q().CmdPage(1, 0), 1);
  EXPECT_EQ(q().CmdToggleTestMode(), 1);
  EXPECT_TRUE(q().IsLocked());
  lists().lock.Give();
  EXPECT_EQ(q().testMode, 0);
  EXPECT_TRUE(hook->shown.empty());
}

TEST_F(QuorvListCommandsTest, CtrlBTogglesTestModeAlthoughItsItemIsHidden) {
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QTest::keyClick(main.get(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(q().testMode, 1);
  EXPECT_TRUE(main->MenuUpSaveEx->isVisible());
  EXPECT_TRUE(main->MenuDownSaveEx->isVisible());
  EXPECT_FALSE(main->MenuBetaOn->isVisible());
  QTest::keyClick(main.get(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(q().testMode, 0);
  EXPECT_FALSE(main->MenuUpSaveEx->isVisible());
  EXPECT_EQ(messages(),
            (QStringList{U8("リストの比較結果を保存読込できる機能を使えるようにします（テスト中の機能です）。\n"
                            "ファイルメニューから選んで下さい。"),
                         U8("通常モードに入ります。")}));
}

TEST_F(QuorvListCommandsTest, TestModeSavesAndReadsComparisonResults) {
  LoadBoth();
  q().CmdCompare();
  q().CmdToggleTestMode();
  const std::string lists = work.CreateDir("lists");
  hook->saveAnswers.push_back(Q(lists + "/cmp.lft"));
  main->MenuUpSaveEx->trigger();
  ASSERT_TRUE(std::filesystem::exists(lists + "/cmp.lft"));
  messages().clear();

  // Chosen in the open dialog in test mode: read with its results.
  ChooseFiles(lists, {QStringLiteral("cmp.lft")});
  q().CmdOpen(2);
  ASSERT_EQ(this->lists().lfNowN, 3);
  MyListFile* withResults = slot(2);
  EXPECT_EQ(withResults->LFName, "cmp");
  EXPECT_EQ(Record(withResults, "one")->state, Mark::kCrcDiff);
  EXPECT_EQ(Record(withResults, "four")->state, Mark::kMissing);
  EXPECT_EQ(Record(withResults, "two")->state, Mark::kSame);

  // Dropped, the same file is read as a plain list table, which it is not.
  AnswerName(QStringLiteral("plain"));
  q().CmdDropFile(lists + "/cmp.lft");
  EXPECT_EQ(this->lists().lfNowN, 3);
  EXPECT_EQ(messages(), QStringList{Q(lists) + U8("/cmp.lft のファイル形式が正しくありません。")});
}

TEST_F(QuorvListCommandsTest, PropertyDialogsFollowTheTreeAndTheirSyncChoice) {
  MakeList(1, MakeTree("first"));
  MakeList(1, MakeTree("second"));
  TFormProperty* dialog = program::formProperty1;
  main->PopupMenuUpProperty->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->ItemIndex(), TFormProperty::kSyncUp);
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("second")));

  Click(1, Root(1, 0));
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("first")));

  // "同期しない" keeps the texts; choosing the upper pane again refreshes at once.
  dialog->RadioButtons->button(TFormProperty::kSyncNone)->click();
  Click(1, Root(1, 1));
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("first")));
  dialog->RadioButtons->button(TFormProperty::kSyncUp)->click();
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("second")));
  dialog->hide();
}

}  // namespace

TEST_F(QuorvListCommandsTest, KeysInTheTableMoveTheStatusPathLikeClicks) {
  work.CreateFile("keys/a.txt", "a", kTime);
  work.CreateFile("keys/b.txt", "b", kTime);
  MakeList(1, work.Path("keys"));
  Click(1, Folder(1, {}));
  table(1)->setFocus();
  table(1)->setCurrentIndex(table(1)->model()->index(0, 0));
  QTest::keyClick(table(1), Qt::Key_Down);
  EXPECT_EQ(table(1)->currentIndex().row(), 1);
  EXPECT_EQ(main->statusPanels->InfoText(), QStringLiteral("b.txt"));
  QTest::keyClick(table(1), Qt::Key_Up);
  EXPECT_EQ(main->statusPanels->InfoText(), QStringLiteral("a.txt"));
}

// Whatever rewrites the rows under the selection, the status bar names the
// file the current row shows now (or nothing once the row is gone).
TEST_F(QuorvListCommandsTest, StatusPathFollowsTheCurrentRowWhateverMovedIt) {
  for (int i = 0; i < 600; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "many/f%03d.txt", i);
    work.CreateFile(name, std::string(static_cast<size_t>(600 - i), 'x'), kTime);
  }
  MakeList(1, work.Path("many"));
  MakeList(2, work.Path("many"));
  const struct {
    const char* name;
    std::function<void()> act;
    bool rowChanges;
  } steps[] = {
      {"sort by size", [&] { q().CmdSortColumn(1, 2); }, true},
      {"next page", [&] { q().CmdPage(1, page::kNext); }, true},
      {"compare", [&] { q().CmdCompare(); }, false},
      {"duplicate search", [&] { q().CmdFindDuplicates(1, 2); }, false},
      {"another list", [&] { MakeList(1, MakeTree("other")); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.rowChanges && pane(1).currentLF) Click(1, Folder(1, {}));
    table(1)->setCurrentIndex(table(1)->model()->index(3, 0));
    q().CmdListClick(1);
    const QString before = main->statusPanels->InfoText();
    ASSERT_FALSE(before.isEmpty());
    step.act();
    const QModelIndex current = table(1)->currentIndex();
    const QString now = current.isValid() ? TableNames(1)[current.row()] + QStringLiteral(".txt") : QString();
    EXPECT_EQ(main->statusPanels->InfoText(), now);
    if (step.rowChanges) {
      EXPECT_NE(now, before);
    }
  }
}

// At the start-up size the other list's long name gives way in the label,
// the counts stay whole; display-all mode brings the mark column into view.
TEST_F(QuorvListCommandsTest, ComparisonShowsItsCountsAndItsMarksAtStartUpSize) {
  MakeList(1, MakeTree("upper_a_rather_long_name_of_a_folder_with_a_list"));
  MakeList(2, MakeOtherTree("lower_a_rather_long_name_of_a_folder_with_a_list"));
  main->resize(TFormMain::kDesignedWidth, TFormMain::kDesignedHeight);
  EXPECT_EQ(q().CmdDisplayAllMenu(1), 0);
  QApplication::processEvents();
  QHeaderView* header = table(1)->header();
  const int mark = FileTableModel::kMark;  // display-all mode shows every column
  auto markShown = [&] {
    const int x = header->sectionViewportPosition(mark);
    return x >= 0 && x + header->sectionSize(mark) <= table(1)->viewport()->width();
  };
  ASSERT_FALSE(markShown()) << "the window is wide enough to show every column";
  EXPECT_EQ(q().CmdCompare(), 0);
  QApplication::processEvents();
  EXPECT_TRUE(markShown());

  for (QLabel* label : {main->LabelUCmp, main->LabelDCmp}) {
    auto* elided = qobject_cast<ElidedLabel*>(label);
    ASSERT_NE(elided, nullptr);
    const QString text = label->text();
    const QString counts = text.mid(text.indexOf(U8("一致数：")));
    ASSERT_GT(QFontMetrics(label->font()).horizontalAdvance(text), label->contentsRect().width());
    EXPECT_TRUE(elided->ShownText().endsWith(counts)) << elided->ShownText().toStdString();
  }
}

TEST_F(QuorvListCommandsTest, DifferencesOnlyAfterAComparison) {
  work.CreateFile("up/same.txt", "same", kTime);
  work.CreateFile("up/changed.txt", "old", kTime);
  work.CreateFile("up/extra.txt", "x", kTime);
  work.CreateFile("down/same.txt", "same", kTime);
  work.CreateFile("down/changed.txt", "newer", kTime);
  MakeList(1, work.Path("up"));
  MakeList(2, work.Path("down"));
  EXPECT_FALSE(main->MenuDiffOnly->isEnabled());
  EXPECT_EQ(q().CmdCompare(), 0);
  // In folder mode the item would be ticked without changing the table.
  EXPECT_FALSE(main->MenuDiffOnly->isEnabled());
  EXPECT_EQ(q().CmdDisplayAllMenu(1), 0);
  EXPECT_TRUE(main->MenuDiffOnly->isEnabled());
  EXPECT_EQ(TableNames(1).size(), 3);

  main->MenuDiffOnly->trigger();  // Ctrl+D
  EXPECT_TRUE(main->MenuDiffOnly->isChecked());
  QStringList names = TableNames(1, 1);
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("changed"), QStringLiteral("extra")}));
  EXPECT_EQ(main->LabelUFileNum->text(), QStringLiteral("2/2"));
  main->MenuDiffOnly->trigger();
  EXPECT_EQ(TableNames(1).size(), 3);

  // A list without comparison results turns it off again.
  main->MenuDiffOnly->trigger();
  EXPECT_EQ(q().CmdFindDuplicates(1, 1), 0);
  EXPECT_EQ(q().CmdFindDuplicates(2, 1), 0);
  EXPECT_FALSE(main->MenuDiffOnly->isChecked());
  EXPECT_FALSE(main->MenuDiffOnly->isEnabled());
  EXPECT_EQ(TableNames(1).size(), 3);
}
