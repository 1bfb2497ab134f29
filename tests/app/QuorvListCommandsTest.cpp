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
    MakeList(kUp, MakeTree("upper"));
    MakeList(kDown, MakeOtherTree("lower"));
    ASSERT_EQ(lists().Lists().Count(), 2);
  }

  int State(PaneId p, std::string_view name) {
    FileData* r = Record(pane(p).currentLF, name);
    return r ? static_cast<int>(r->state) : -1;
  }
};

TEST_F(QuorvListCommandsTest, ComparesWholeListsAndMarksFilesAndFolders) {
  LoadBoth();
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUCmp")->isEnabled());
  Ui<QToolButton>("SpeedButtonUCmp")->click();
  EXPECT_FALSE(q().IsLocked());

  const struct {
    const char* name;
    int state;
  } cases[] = {{"readme", 5}, {"one", 4}, {"two", 9}, {"three", 9}, {"four", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(State(kUp, c.name), c.state);
  }
  EXPECT_EQ(State(kDown, "five"), 1);
  EXPECT_EQ(State(kDown, "readme"), 6);
  EXPECT_EQ(Image(Root(kUp, 0)), treeimage::kRootFolderCompared);
  EXPECT_EQ(Image(Folder(kUp, {QStringLiteral("A")})), treeimage::kFolderMismatch);
  EXPECT_EQ(Image(Folder(kUp, {QStringLiteral("A"), QStringLiteral("B")})), treeimage::kFolderAllMatch);
  EXPECT_EQ(Image(Folder(kUp, {QStringLiteral("D")})), treeimage::kFolderMismatch);
  // The commands are enabled again afterwards.
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUCmp")->isEnabled());
  EXPECT_TRUE(Ui<QAction>("MenuUpDownCmp")->isEnabled());
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonDDouble3")->isEnabled());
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

  EXPECT_EQ(q().CmdCompare(), CommandResult::kDone);
  EXPECT_TRUE(lists().IsWorking());
  EXPECT_TRUE(q().IsBusy());
  EXPECT_FALSE(Ui<QToolButton>("SpeedButtonUCmp")->isEnabled());
  EXPECT_EQ(State(kUp, "readme"), 0);  // read before the work: the worker is held
  const std::vector<CommandResult> refused = {q().CmdCompare(),
                                              q().CmdFindDuplicates(kUp, DuplicateSearch::kNameSizeCrc),
                                              q().CmdOpen(kDown),
                                              q().CmdTreeClick(kUp),
                                              pane(kUp).Handle({PaneCommand::kListClick}),
                                              q().CmdDelete(kDown),
                                              pane(kUp).Handle({PaneCommand::kPage, PageDirection::kNext}),
                                              q().CmdSaveFromTree(kUp)};
  EXPECT_EQ(refused, std::vector<CommandResult>(refused.size(), CommandResult::kRefused));
  bool screenRan = false;
  QTimer::singleShot(0, main.get(), [&] {
    screenRan = true;
    releaser();
  });
  QSignalSpy ended(&lists(), &DisplayMyLF::workEnded);
  ASSERT_TRUE(ended.wait(10000));
  EXPECT_TRUE(screenRan);
  EXPECT_FALSE(q().IsBusy());
  EXPECT_EQ(q().RunningCommands(), 0);
  EXPECT_EQ(State(kUp, "readme"), 5);
  EXPECT_EQ(State(kDown, "five"), 1);
  EXPECT_TRUE(Ui<QLabel>("LabelUCmp")->text().contains(U8("一致数")));
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUCmp")->isEnabled());
  EXPECT_TRUE(messages().isEmpty());
}

// Copies on a FAT disk keep their times in 2-second steps: with the window
// checked they compare ○, a wider difference stays 古/新.
TEST_F(QuorvListCommandsTest, TheTwoSecondWindowTakesNearTimesAsEqual) {
  work.CreateFile("original/near.txt", "n", kTime);
  work.CreateFile("original/far.txt", "f", kTime);
  work.CreateFile("copy/near.txt", "n", kTime + 2);
  work.CreateFile("copy/far.txt", "f", kTime + 3);
  MakeList(kUp, work.Path("original"));
  MakeList(kDown, work.Path("copy"));
  Ui<QAction>("MenuUpDownCmp")->trigger();
  EXPECT_EQ(State(kUp, "near"), static_cast<int>(Mark::kOlder));
  EXPECT_EQ(State(kUp, "far"), static_cast<int>(Mark::kOlder));

  Ui<QAction>("MenuTimeWindow")->trigger();
  ASSERT_TRUE(Ui<QAction>("MenuTimeWindow")->isChecked());
  Ui<QAction>("MenuUpDownCmp")->trigger();
  EXPECT_EQ(State(kUp, "near"), static_cast<int>(Mark::kSame));
  EXPECT_EQ(State(kDown, "near"), static_cast<int>(Mark::kSame));
  EXPECT_EQ(State(kUp, "far"), static_cast<int>(Mark::kOlder));
  EXPECT_EQ(State(kDown, "far"), static_cast<int>(Mark::kNewer));
}

TEST_F(QuorvListCommandsTest, ComparesFromTheSelectedSubFolders) {
  LoadBoth();
  Click(kUp, Folder(kUp, {QStringLiteral("A")}));
  Click(kDown, Folder(kDown, {QStringLiteral("A")}));
  EXPECT_EQ(TableNames(kUp), QStringList{QStringLiteral("one")});
  Ui<QAction>("MenuUpDownCmp")->trigger();

  EXPECT_EQ(pane(kUp).currentLF->compareNodeLevel, 2);
  EXPECT_EQ(State(kUp, "one"), 4);
  EXPECT_EQ(State(kUp, "two"), 9);
  EXPECT_EQ(State(kUp, "three"), 9);
  EXPECT_EQ(State(kUp, "readme"), 0);
  EXPECT_EQ(State(kUp, "four"), 0);
  // Above the compared folder the images stay plain.
  EXPECT_EQ(Image(First(Root(kUp, 0))), treeimage::kFolder);
  EXPECT_EQ(Image(Folder(kUp, {QStringLiteral("D")})), treeimage::kFolder);
  EXPECT_EQ(Image(Folder(kUp, {QStringLiteral("A")})), treeimage::kFolderMismatch);
}

TEST_F(QuorvListCommandsTest, FindsDuplicatesAndJumpsBetweenThem) {
  work.CreateFile("dups/A/dup.txt", "same", kTime);
  work.CreateFile("dups/A/x.txt", "other", kTime);
  work.CreateFile("dups/D/dup.txt", "same", kTime);
  work.CreateFile("dups/D/y.txt", "same", kTime);
  MakeList(kUp, work.Path("dups"));

  Ui<QToolButton>("SpeedButtonUDouble3")->click();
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
  EXPECT_EQ(Image(Root(kUp, 0)), treeimage::kRootFolderDup3);
  EXPECT_EQ(Image(Folder(kUp, {QStringLiteral("A")})), treeimage::kFolderDup3);

  // Double click on one member shows the other one, in its own folder.
  Click(kUp, Folder(kUp, {QStringLiteral("A")}));
  const int row = TableNames(kUp).indexOf(QStringLiteral("dup"));
  ASSERT_GE(row, 0);
  table(kUp)->setCurrentIndex(table(kUp)->model()->index(row, 0));
  q().CmdListDoubleClick(kUp);
  EXPECT_EQ(tree(kUp)->currentIndex(), Folder(kUp, {QStringLiteral("D")}));
  ASSERT_TRUE(table(kUp)->currentIndex().isValid());
  EXPECT_EQ(table(kUp)->currentIndex().data().toString(), QStringLiteral("dup"));
  // The pop-up menu's jump goes back.
  Ui<QAction>("PopupMenuUpListJumpTo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(tree(kUp)->currentIndex(), Folder(kUp, {QStringLiteral("A")}));

  // By size and CRC alone, y.txt joins the group.
  Ui<QAction>("MenuUpFind2")->trigger();
  EXPECT_EQ(Record(slot(0), "y")->doubledIndex, Record(slot(0), "dup")->doubledIndex);
  EXPECT_EQ(Image(Root(kUp, 0)), treeimage::kRootFolderDup2);
}

TEST_F(QuorvListCommandsTest, SortsByTheClickedColumnAndReversesOnTheSecondClick) {
  work.CreateFile("sort/a.txt", "xxx", kTime);
  work.CreateFile("sort/b.txt", "x", kTime);
  work.CreateFile("sort/c.txt", "xx", kTime);
  MakeList(kUp, work.Path("sort"));
  Click(kUp, First(Root(kUp, 0)));
  EXPECT_EQ(TableNames(kUp), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  const int sizeColumn = 2;  // 名前, 種類, サイズ in folder mode
  emit table(kUp)->header()->sectionClicked(sizeColumn);
  EXPECT_EQ(TableNames(kUp), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
  emit table(kUp)->header()->sectionClicked(sizeColumn);
  EXPECT_EQ(TableNames(kUp), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
}

TEST_F(QuorvListCommandsTest, PagesThroughAFolderOf1001FilesAndShowsAllFiles) {
  for (int i = 0; i < 1001; ++i) work.CreateFile("pages/P/f" + std::to_string(1000 + i) + ".txt", "", kTime);
  work.CreateFile("pages/top.txt", "t", kTime);
  MakeList(kUp, work.Path("pages"));
  Click(kUp, Folder(kUp, {QStringLiteral("P")}));
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("500/1001"));
  EXPECT_FALSE(Ui<QToolButton>("SpeedButtonUL")->isEnabled());
  Ui<QToolButton>("SpeedButtonUR")->click();
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("1000/1001"));
  EXPECT_EQ(TableNames(kUp).first(), QStringLiteral("f1500"));
  Ui<QToolButton>("SpeedButtonURR")->click();
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("1001/1001"));
  EXPECT_EQ(TableNames(kUp), QStringList{QStringLiteral("f2000")});
  EXPECT_FALSE(Ui<QToolButton>("SpeedButtonUR")->isEnabled());
  Ui<QToolButton>("SpeedButtonUL")->click();
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("1000/1001"));
  Ui<QToolButton>("SpeedButtonULL")->click();
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("500/1001"));

  // Display-all from the menu: the button follows, every file is in range.
  Ui<QAction>("MenuUpDisplayAll")->trigger();
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUAll")->isChecked());
  EXPECT_TRUE(Ui<QAction>("MenuUpDisplayAll")->isChecked());
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("500/1002"));
  Ui<QToolButton>("SpeedButtonUAll")->click();  // the button itself turns it off again
  EXPECT_FALSE(Ui<QToolButton>("SpeedButtonUAll")->isChecked());
  EXPECT_FALSE(Ui<QAction>("MenuUpDisplayAll")->isChecked());
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("500/1001"));
}

TEST_F(QuorvListCommandsTest, RenamesAListAndAsksAgainForARefusedName) {
  MakeList(kUp, MakeTree("base"));
  QStringList prompts;
  QStringList texts;
  AnswerName(QStringLiteral("a/b"), &prompts, &texts);
  AnswerName(U8("新しい名前"), &prompts, &texts);
  Ui<QAction>("PopupMenuUpTreeRename")->trigger();
  QApplication::processEvents();

  const QString prompt = U8("新しい名前を入力してください。\nただし「\\/:,;*?\"<>|」の文字は使えません。");
  EXPECT_EQ(prompts, QStringList(2, prompt));
  EXPECT_EQ(texts, QStringList(2, QStringLiteral("base")));
  EXPECT_EQ(messages(), QStringList{U8("名前が重複しているか、使えない文字を使っています")});
  EXPECT_EQ(QtText::ToDisplay(slot(0)->LFName), U8("新しい名前"));
  EXPECT_EQ(Root(kUp, 0).data().toString(), U8("新しい名前"));
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUSave")->isEnabled());

  // Cancel keeps the name; a pane without a list says so.
  messages().clear();
  CancelName();
  q().CmdRename(kUp);
  EXPECT_EQ(QtText::ToDisplay(slot(0)->LFName), U8("新しい名前"));
  q().CmdRename(kDown);
  EXPECT_EQ(messages(), QStringList{U8("ツリーが正しく選択されていません。")});
  EXPECT_TRUE(modals.empty());
}

TEST_F(QuorvListCommandsTest, DeletesAndMovesListsKeepingTheirMarks) {
  LoadBoth();
  MakeList(kUp, MakeTree("third"));
  ASSERT_EQ(lists().Lists().Count(), 3);
  q().CmdCompare();  // upper's current list is "third" now

  // Move the upper pane's current list down: it keeps its comparison images.
  Ui<QAction>("MenuUpMoveTree")->trigger();
  EXPECT_EQ(Roots(kUp), 1);
  ASSERT_EQ(Roots(kDown), 2);
  EXPECT_EQ(Root(kDown, 1).data().toString(), QStringLiteral("third"));
  EXPECT_EQ(Image(Root(kDown, 1)), treeimage::kRootFolderCompared);
  EXPECT_EQ(lists().Lists().Count(), 3);

  // Delete the upper list (slot 0): the others move down in their order.
  Click(kUp, Root(kUp, 0));
  Ui<QAction>("PopupMenuUpTreeDelete")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Roots(kUp), 0);
  ASSERT_EQ(lists().Lists().Count(), 2);
  EXPECT_EQ(slot(0)->LFName, "lower");
  EXPECT_EQ(slot(1)->LFName, "third");
  EXPECT_FALSE(Ui<QAction>("MenuUpDownCmp")->isEnabled());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(QuorvListCommandsTest, DeleteMoveAndRenameAreRefusedWhileALockedCommandRuns) {
  for (int i = 0; i < 600; ++i) work.CreateFile("many/P/f" + std::to_string(i) + ".txt", "", kTime);
  MakeList(kUp, work.Path("many"));
  const QModelIndex folder = Folder(kUp, {QStringLiteral("P")});
  tree(kUp)->setCurrentIndex(folder);
  hook->shown.clear();

  Click(kUp, folder);
  // While a folder is read into the lower pane (on the worker thread, the
  // window answering), the upper tree's menu asks to delete, move and
  // rename the list shown there.
  std::vector<CommandResult> results;
  AtFirstProgress(*hook, ProgressPhase::kScan, [&] {
    results.push_back(q().CmdDelete(kUp));
    results.push_back(q().CmdMoveTree(kUp));
    results.push_back(q().CmdRename(kUp));
    results.push_back(pane(kUp).Handle({PaneCommand::kPage, PageDirection::kNext}));  // locked: refused as well
    results.push_back(pane(kUp).Handle({PaneCommand::kListClick}));  // reads no list while the worker holds them
  });
  ChooseFolder(work.Path("many/P"));
  q().CmdOpen(kDown);
  EXPECT_EQ(results, std::vector<CommandResult>(5, CommandResult::kRefused));
  EXPECT_EQ(lists().Lists().Count(), 2);
  EXPECT_EQ(Roots(kUp), 1);
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("500/600"));
  EXPECT_TRUE(messages().isEmpty());
  ASSERT_EQ(hook->shown.size(), 1u);  // the open dialog; the name dialog never came
  EXPECT_EQ(hook->shown[0].kind, UiSeam::TestHook::Kind::kModal);

  // The same with the lock taken by the close question's release: still
  // refused while the command is on the stack.
  lists().TakeLock();
  EXPECT_EQ(q().CmdDelete(kUp), CommandResult::kRefused);
  lists().GiveLock();
  EXPECT_EQ(lists().Lists().Count(), 2);
}

TEST_F(QuorvListCommandsTest, LockedCommandsAreRefusedWhileTheLockIsSet) {
  MakeList(kUp, MakeTree("base"));
  hook->shown.clear();
  lists().TakeLock();
  EXPECT_EQ(q().CmdCompare(), CommandResult::kRefused);
  EXPECT_EQ(q().CmdFindDuplicates(kUp, DuplicateSearch::kNameSizeCrc), CommandResult::kRefused);
  EXPECT_EQ(q().CmdOpen(kDown), CommandResult::kRefused);
  EXPECT_EQ(pane(kUp).Handle({PaneCommand::kPage, PageDirection::kNext}), CommandResult::kRefused);
  EXPECT_EQ(q().CmdToggleTestMode(), CommandResult::kRefused);
  EXPECT_TRUE(q().IsLocked());
  lists().GiveLock();
  EXPECT_FALSE(q().testMode);
  EXPECT_TRUE(hook->shown.empty());
}

TEST_F(QuorvListCommandsTest, CtrlBTogglesTestModeAlthoughItsItemIsHidden) {
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QTest::keyClick(main.get(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(q().testMode);
  EXPECT_TRUE(Ui<QAction>("MenuUpSaveEx")->isVisible());
  EXPECT_TRUE(Ui<QAction>("MenuDownSaveEx")->isVisible());
  EXPECT_FALSE(Ui<QAction>("MenuBetaOn")->isVisible());
  QTest::keyClick(main.get(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(q().testMode);
  EXPECT_FALSE(Ui<QAction>("MenuUpSaveEx")->isVisible());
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
  Ui<QAction>("MenuUpSaveEx")->trigger();
  ASSERT_TRUE(std::filesystem::exists(lists + "/cmp.lft"));
  messages().clear();

  // Chosen in the open dialog in test mode: read with its results.
  ChooseFiles(lists, {QStringLiteral("cmp.lft")});
  q().CmdOpen(kDown);
  ASSERT_EQ(this->lists().Lists().Count(), 3);
  const MyListFile* withResults = slot(2);
  EXPECT_EQ(withResults->LFName, "cmp");
  EXPECT_EQ(Record(withResults, "one")->state, Mark::kCrcDiff);
  EXPECT_EQ(Record(withResults, "four")->state, Mark::kMissing);
  EXPECT_EQ(Record(withResults, "two")->state, Mark::kSame);

  // Dropped, the same file is read as a plain list table, which it is not.
  AnswerName(QStringLiteral("plain"));
  q().CmdDropFile(lists + "/cmp.lft");
  EXPECT_EQ(this->lists().Lists().Count(), 3);
  EXPECT_EQ(messages(), QStringList{Q(lists) + U8("/cmp.lft のファイル形式が正しくありません。")});
}

TEST_F(QuorvListCommandsTest, PropertyDialogsFollowTheTreeAndTheirSyncChoice) {
  MakeList(kUp, MakeTree("first"));
  MakeList(kUp, MakeTree("second"));
  TFormProperty* dialog = main->Dialogs().formProperty1;
  Ui<QAction>("PopupMenuUpProperty")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->ItemIndex(), TFormProperty::kSyncUp);
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("second")));

  Click(kUp, Root(kUp, 0));
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("first")));

  // "同期しない" keeps the texts; choosing the upper pane again refreshes at once.
  dialog->RadioButtons->button(TFormProperty::kSyncNone)->click();
  Click(kUp, Root(kUp, 1));
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("first")));
  dialog->RadioButtons->button(TFormProperty::kSyncUp)->click();
  EXPECT_TRUE(dialog->Label1->text().contains(QStringLiteral("second")));
  dialog->hide();
}

}  // namespace

TEST_F(QuorvListCommandsTest, KeysInTheTableMoveTheStatusPathLikeClicks) {
  work.CreateFile("keys/a.txt", "a", kTime);
  work.CreateFile("keys/b.txt", "b", kTime);
  MakeList(kUp, work.Path("keys"));
  Click(kUp, Folder(kUp, {}));
  table(kUp)->setFocus();
  table(kUp)->setCurrentIndex(table(kUp)->model()->index(0, 0));
  QTest::keyClick(table(kUp), Qt::Key_Down);
  EXPECT_EQ(table(kUp)->currentIndex().row(), 1);
  EXPECT_EQ(Ui<StatusPanels>("StatusPanels")->InfoText(), QStringLiteral("b.txt"));
  QTest::keyClick(table(kUp), Qt::Key_Up);
  EXPECT_EQ(Ui<StatusPanels>("StatusPanels")->InfoText(), QStringLiteral("a.txt"));
}

// Whatever rewrites the rows under the selection, the status bar names the
// file the current row shows now (or nothing once the row is gone).
TEST_F(QuorvListCommandsTest, StatusPathFollowsTheCurrentRowWhateverMovedIt) {
  for (int i = 0; i < 600; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "many/f%03d.txt", i);
    work.CreateFile(name, std::string(static_cast<size_t>(600 - i), 'x'), kTime);
  }
  MakeList(kUp, work.Path("many"));
  MakeList(kDown, work.Path("many"));
  const struct {
    const char* name;
    std::function<void()> act;
    bool rowChanges;
  } steps[] = {
      {"sort by size", [&] { pane(kUp).Handle({.command = PaneCommand::kSortColumn, .column = 2}); }, true},
      {"next page", [&] { pane(kUp).Handle({PaneCommand::kPage, PageDirection::kNext}); }, true},
      {"compare", [&] { q().CmdCompare(); }, false},
      {"duplicate search", [&] { q().CmdFindDuplicates(kUp, DuplicateSearch::kSizeCrc); }, false},
      {"another list", [&] { MakeList(kUp, MakeTree("other")); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.rowChanges && pane(kUp).currentLF) Click(kUp, Folder(kUp, {}));
    table(kUp)->setCurrentIndex(table(kUp)->model()->index(3, 0));
    pane(kUp).Handle({PaneCommand::kListClick});
    const QString before = Ui<StatusPanels>("StatusPanels")->InfoText();
    ASSERT_FALSE(before.isEmpty());
    step.act();
    const QModelIndex current = table(kUp)->currentIndex();
    const QString now = current.isValid() ? TableNames(kUp)[current.row()] + QStringLiteral(".txt") : QString();
    EXPECT_EQ(Ui<StatusPanels>("StatusPanels")->InfoText(), now);
    if (step.rowChanges) {
      EXPECT_NE(now, before);
    }
  }
}

// At the start-up size the other list's long name gives way in the label,
// the counts stay whole; display-all mode brings the mark column into view.
TEST_F(QuorvListCommandsTest, ComparisonShowsItsCountsAndItsMarksAtStartUpSize) {
  MakeList(kUp, MakeTree("upper_a_rather_long_name_of_a_folder_with_a_list"));
  MakeList(kDown, MakeOtherTree("lower_a_rather_long_name_of_a_folder_with_a_list"));
  main->resize(TFormMain::kDesignedWidth, TFormMain::kDesignedHeight);
  EXPECT_EQ(q().CmdDisplayAllMenu(kUp), CommandResult::kDone);
  QApplication::processEvents();
  QHeaderView* header = table(kUp)->header();
  const int mark = FileTableModel::kMark;  // display-all mode shows every column
  auto markShown = [&] {
    const int x = header->sectionViewportPosition(mark);
    return x >= 0 && x + header->sectionSize(mark) <= table(kUp)->viewport()->width();
  };
  ASSERT_FALSE(markShown()) << "the window is wide enough to show every column";
  EXPECT_EQ(q().CmdCompare(), CommandResult::kDone);
  QApplication::processEvents();
  EXPECT_TRUE(markShown());

  for (QLabel* label : {Ui<QLabel>("LabelUCmp"), Ui<QLabel>("LabelDCmp")}) {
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
  MakeList(kUp, work.Path("up"));
  MakeList(kDown, work.Path("down"));
  EXPECT_FALSE(Ui<QAction>("MenuDiffOnly")->isEnabled());
  EXPECT_EQ(q().CmdCompare(), CommandResult::kDone);
  // In folder mode the item would be ticked without changing the table.
  EXPECT_FALSE(Ui<QAction>("MenuDiffOnly")->isEnabled());
  EXPECT_EQ(q().CmdDisplayAllMenu(kUp), CommandResult::kDone);
  EXPECT_TRUE(Ui<QAction>("MenuDiffOnly")->isEnabled());
  EXPECT_EQ(TableNames(kUp).size(), 3);

  Ui<QAction>("MenuDiffOnly")->trigger();  // Ctrl+D
  EXPECT_TRUE(Ui<QAction>("MenuDiffOnly")->isChecked());
  QStringList names = TableNames(kUp, 1);
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("changed"), QStringLiteral("extra")}));
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("2/2"));
  Ui<QAction>("MenuDiffOnly")->trigger();
  EXPECT_EQ(TableNames(kUp).size(), 3);

  // A list without comparison results turns it off again.
  Ui<QAction>("MenuDiffOnly")->trigger();
  EXPECT_EQ(q().CmdFindDuplicates(kUp, DuplicateSearch::kNameSizeCrc), CommandResult::kDone);
  EXPECT_EQ(q().CmdFindDuplicates(kDown, DuplicateSearch::kNameSizeCrc), CommandResult::kDone);
  EXPECT_FALSE(Ui<QAction>("MenuDiffOnly")->isChecked());
  EXPECT_FALSE(Ui<QAction>("MenuDiffOnly")->isEnabled());
  EXPECT_EQ(TableNames(kUp).size(), 3);
}
