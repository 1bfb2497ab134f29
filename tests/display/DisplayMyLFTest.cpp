// The collection: slots, open flows with their progress display and abort,
// delete / move / rename, availability of commands and the property dialogs.
#include <sys/stat.h>

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <optional>

#include "CrcTwins.h"
#include "DisplayFixture.h"
#include "WorkGate.h"

namespace {

using DisplayMyLFTest = DisplayFixture;

// One row: the file a.txt in folder A\, size 1 and time 1000, with a last field of 1. It is enough
// for a list that opens or loads.
const std::vector<ListRow> kOneFile = {{"A\\", "a", ".txt", 1, 1000, 1}};

// Reads each list's LFName in the order of Lists().List(i). The delete and move tests compare this
// order after the slots change.
std::vector<std::string> SlotNames(const DisplayMyLF& c) {
  std::vector<std::string> names;
  for (int i = 0; i < c.Lists().Count(); ++i) names.push_back(c.Lists().List(i)->LFName);
  return names;
}

// The name check ignores letter case. An open of a list file and a make from a folder are both
// refused, and neither refused attempt adds a slot or a root to the lower tree.
TEST_F(DisplayMyLFTest, NameUsedInAnyLetterCaseIsRefused) {
  Load(kUp, "Alpha", kOneFile);
  const std::string path = WriteListFile("other", kOneFile);
  // "aLPHA" equals the loaded "Alpha" only when case is ignored.
  EXPECT_EQ(Open(kDown, path, "aLPHA", OpenKind::kListTable), Rc::kNameUsed);
  EXPECT_EQ(Make(kDown, InternalPath(""), "ALPHA"), Rc::kNameUsed);
  // Only the first load is left, and the lower pane's tree is still empty.
  EXPECT_EQ(SlotCount(), 1);
  EXPECT_EQ(RootCount(kDown), 0);
}

TEST_F(DisplayMyLFTest, OtherExtensionsFallBackToTheOldListFile) {
  const auto list = ListBuilder("old").Add("A\\", "x", ".txt", 5, 1000, 7).Build();
  const std::string dat = InternalPath("old.dat");
  const std::string lft = InternalPath("old.lft");
  // Both files hold the same list in the old list format, so only the extension and the open kind
  // differ between the two opens.
  ASSERT_EQ(SaveListFile(*list, CodePage::InternalPathToNative(dat), format::kOldList, 1), Rc::kOk);
  ASSERT_EQ(SaveListFile(*list, CodePage::InternalPathToNative(lft), format::kOldList, 1), Rc::kOk);
  // Opened as a list table, the old format is refused as kBadFormat, and no slot is taken.
  EXPECT_EQ(Open(kUp, lft, "lft", OpenKind::kListTable), Rc::kBadFormat);
  EXPECT_EQ(SlotCount(), 0);
  // The same content opened as kOther is accepted.
  EXPECT_EQ(Open(kUp, dat, "dat", OpenKind::kOther), Rc::kOk);
  EXPECT_EQ(SlotCount(), 1);
  EXPECT_EQ(panels->StatusText(), U8("表示終了"));
  // A file that does not exist gives kCannotOpen rather than kBadFormat, and the slot count stays
  // at 1.
  EXPECT_EQ(Open(kUp, InternalPath("missing.lft"), "m", OpenKind::kListTable), Rc::kCannotOpen);
  EXPECT_EQ(SlotCount(), 1);
}

TEST_F(DisplayMyLFTest, FiftyListsFillTheCollection) {
  const std::string path = WriteListFile("one", kOneFile);
  for (int i = 0; i < DisplayMyLF::kSlots; ++i) {
    ASSERT_EQ(Open(i % 2 ? kDown : kUp, path, "list" + std::to_string(i), OpenKind::kListTable),
              Rc::kOk);
  }
  // The buttons are read after an explicit availability update, with the collection full.
  collection->UpdateAvailability();
  EXPECT_FALSE(up->btnOpen->isEnabled());
  EXPECT_FALSE(down->miOpen->isEnabled());

  // kReported means the refusal was shown as a message (collected in seam.messages) and not only
  // returned as a code.
  EXPECT_EQ(Open(kUp, path, "more", OpenKind::kListTable), Rc::kReported);
  // The folder has a file to scan, so the make below is refused because the collection is full and
  // not because the folder is empty.
  files.CreateFile("folder/x.txt", "x");
  EXPECT_EQ(Make(kUp, InternalPath("folder/"), "folder"), Rc::kReported);
  // Each refused command shows exactly one message, so there are two, with the same text.
  EXPECT_EQ(seam.messages, QStringList(2, U8("これ以上リストを読み込めません（最大50個）。")));
  EXPECT_EQ(SlotCount(), 50);
  // The refused attempts added no roots to the upper tree.
  EXPECT_EQ(RootCount(kUp), 25);

  // Deleting one frees a slot again.
  ASSERT_EQ(collection->DeleteList(kDown), Rc::kOk);
  // No availability update is called here, so DeleteList itself re-enables the open button once a
  // slot is free.
  EXPECT_EQ(SlotCount(), 49);
  EXPECT_TRUE(up->btnOpen->isEnabled());
}

TEST_F(DisplayMyLFTest, DeletingSlotZeroOfThreeClosesTheGap) {
  Load(kUp, "a", kOneFile);
  Load(kUp, "b", kOneFile);
  Load(kUp, "c", kOneFile);
  // Each load selects the new list's root, so c would be the one shown. Clicking a's root makes a
  // the list to delete.
  Click(kUp, Slot(0)->GetTreeNode(0));
  ASSERT_EQ(collection->DeleteList(kUp), Rc::kOk);
  EXPECT_EQ(SlotNames(*collection), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(Slot(0)->Index, 1);  // slot numbers are not renumbered
  // Lists() is compacted to two entries, so position 2 is empty while the entries keep their Index
  // values.
  EXPECT_EQ(Slot(2), nullptr);
  EXPECT_EQ(RootCount(kUp), 2);
  // lfNowN is the number of lists and lfDatN the capacity of 50. One mylf_ line follows per
  // position, numbered from 0 after the compaction.
  EXPECT_EQ(collection->Lists().StatusText(), "lfNowN:\t2\nlfDatN:\t50\nmylf_0:\tb\nmylf_1:\tc");
  // Without a selection there is nothing to delete.
  up->treeView->setCurrentIndex(QModelIndex());
  // The current index was cleared just above, so the delete finds no node and removes nothing.
  EXPECT_EQ(collection->DeleteList(kUp), Rc::kNoSelection);
}

TEST_F(DisplayMyLFTest, DeleteOfAListThatIsNotShownIsRefused) {
  Load(kUp, "a", kOneFile);
  Load(kUp, "b", kOneFile);
  // The tree selection moved without a click: the table still shows b.
  up->treeView->setCurrentIndex(Node(kUp, Slot(0)->GetTreeNode(0)));
  // setCurrentIndex moves the tree's selection without the click handling that refills the table.
  // The node then belongs to a, the table still shows b, and the delete refuses with
  // kTableMismatch.
  EXPECT_EQ(collection->DeleteList(kUp), Rc::kTableMismatch);
  EXPECT_EQ(SlotCount(), 2);
}

TEST_F(DisplayMyLFTest, DeleteMoveAndRenameWaitWhileACommandRuns) {
  // The 300 rows give the folder showing below a table to fill. The row count is checked again
  // after the queued delete.
  Load(kUp, "a", ManyFiles("", 300));
  // Clicking the root makes a the shown list, which every command below acts on.
  Click(kUp, Slot(0)->GetTreeNode(0));

  // The controller's lock.
  collection->TakeLock();
  EXPECT_EQ(collection->DeleteList(kUp), Rc::kReported);
  EXPECT_EQ(collection->MoveList(kUp), Rc::kReported);
  EXPECT_EQ(collection->RenameList(kUp, "new"), Rc::kReported);
  EXPECT_EQ(SlotCount(), 1);
  EXPECT_EQ(RootCount(kUp), 1);
  // The lock is released before the second part, because its queued delete is expected to succeed.
  collection->GiveLock();

  // Showing a folder lets no events through: a delete queued before it
  // runs after it, and then takes the rows with the list.
  std::optional<Rc> queued;
  // singleShot(0) only posts the delete to the event loop. It can run no earlier than the next
  // time events are processed.
  QTimer::singleShot(0, [&] { queued = collection->DeleteList(kUp); });
  // This click shows the base folder's 300 files. queued is still empty right after it, so no
  // events were processed while the folder was shown.
  Click(kUp, Slot(0)->GetTreeNode(1));
  EXPECT_FALSE(queued.has_value());
  EXPECT_EQ(up->lblFileNum->text(), U8("300/300"));
  EXPECT_EQ(RowCount(*paneUp), 300);
  // The posted delete runs only now. It succeeds and also empties the table that showed the list's
  // rows.
  QApplication::processEvents();
  EXPECT_EQ(queued, Rc::kOk);
  EXPECT_EQ(RowCount(*paneUp), 0);
}

TEST_F(DisplayMyLFTest, RenameRefusesUsedNamesAndReservedCharacters) {
  Load(kUp, "first", kOneFile);
  Load(kUp, "second", kOneFile);
  // Each case has a trace name, the text as the user would type it, and the expected code. Every
  // refusal, whatever its cause, returns kNameUsed.
  struct Case {
    const char* name;
    QString typed;
    Rc result;
  } cases[] = {
      {"own name in other case", U8("SECOND"), Rc::kNameUsed},
      {"other list's name", U8("First"), Rc::kNameUsed},
      {"slash", U8("a/b"), Rc::kNameUsed},
      {"backslash (escaped inside)", U8("a\\b"), Rc::kNameUsed},
      {"colon (escaped inside)", U8("a:b"), Rc::kNameUsed},
      {"vertical bar", U8("a|b"), Rc::kNameUsed},
      {"double quote", U8("a\"b"), Rc::kNameUsed},
      {"asterisk", U8("a*b"), Rc::kNameUsed},
      {"empty", QString(), Rc::kNameUsed},
      {"ソ ends in 0x5C", U8("ソ"), Rc::kOk},
  };
  // Each case renames the shown list, which is second, the last one loaded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FromUserText turns the typed text into the internal code page before the name check runs.
    EXPECT_EQ(collection->RenameList(kUp, QtText::FromUserText(c.typed)), c.result);
  }
  // Only the last case succeeded. The list's name is the two bytes of ソ, and its trailing 0x5C was
  // not refused as a backslash.
  EXPECT_EQ(Slot(1)->LFName, "\x83\x5C");
  // The lower pane holds no list, so the rename there gives kNoList.
  EXPECT_EQ(collection->RenameList(kDown, "free"), Rc::kNoList);
}

TEST_F(DisplayMyLFTest, MoveKeepsTheSlotAndEnablesCompare) {
  Load(kUp, "a", kOneFile);
  Load(kUp, "b", kOneFile);
  // With both lists in the upper pane, compare is off in the menu state and on the button.
  collection->UpdateAvailability();
  EXPECT_FALSE(menuStates.compare);
  EXPECT_FALSE(up->btnCompare->isEnabled());
  ASSERT_EQ(collection->MoveList(kUp), Rc::kOk);  // moves b, the shown list
  // A move changes the list's pane but not its position in the collection.
  EXPECT_EQ(SlotNames(*collection), (std::vector<std::string>{"a", "b"}));
  // The lower tree's first root maps back to position 1, which is b.
  EXPECT_EQ(collection->Lists().FindListByNode(FolderTreeModel::NodeOf(down->treeView->model()->index(0, 0))), 1);
  EXPECT_EQ(paneUp->currentLF, Slot(0));  // the remaining list is selected
  // No availability update is called here, so the move itself updates availability: compare is
  // enabled now that each pane has a list.
  EXPECT_TRUE(menuStates.compare);
  EXPECT_TRUE(down->btnCompare->isEnabled());
  EXPECT_TRUE(down->miMoveTree->isEnabled());
  // DisableCommands switches the commands off in both panes, as the checks of one item in each
  // pane show.
  collection->DisableCommands();
  EXPECT_FALSE(menuStates.compare);
  EXPECT_FALSE(down->btnSave->isEnabled());
  EXPECT_FALSE(up->miFind2->isEnabled());
}

TEST_F(DisplayMyLFTest, MakeFromFolderShowsProgressAndKeepsTheList) {
  files.CreateFile("src/A/one.txt", std::string(70000, 'x'));
  files.CreateFile("src/two.txt", "hello");
  bool barShown = false;
  std::vector<bool> asidesInScan;
  QString scanText;
  // The lambda runs at the scan phase's first progress report. It stores the dialog's label text
  // and the asides recorded so far.
  AtFirstProgress(seam, ProgressPhase::kScan, [&] {
    scanText = readFolder->Label->text();
    asidesInScan = asides;
  });
  // The bar appears with the CRC pass.
  QObject::connect(collection.get(), &DisplayMyLF::progressShown, [&](const ProgressView& view) {
    // Only reports that carry a percentage (percent >= 0) are checked. For those, barShown records
    // whether the bar was visible at that moment.
    if (view.percent >= 0) barShown = readFolder->ProgressBar->isVisible();
  });
  ASSERT_EQ(Make(kUp, InternalPath("src/"), "src"), Rc::kOk);
  // The window steps aside for the scan and comes back at its end.
  EXPECT_EQ(asidesInScan, (std::vector<bool>{true}));
  EXPECT_EQ(asides, (std::vector<bool>{true, false}));
  EXPECT_TRUE(barShown);
  // The scan's text: the files found so far (none at its first entry).
  EXPECT_EQ(scanText, U8("ファイル検索中：0"));
  // After the make returns, the dialog is hidden and the collection is no longer busy.
  EXPECT_FALSE(readFolder->isVisible());
  EXPECT_FALSE(collection->IsBusy());
  ASSERT_EQ(SlotCount(), 1);
  const MyListFile& list = *Slot(0);
  // The make ran to its end, so the CRC field is set as valid.
  EXPECT_EQ(list.validFields & field::kCrc, field::kCrc);
  // A list made from a folder counts as modified, so IsAnyModified reports true.
  EXPECT_EQ(list.modified, 1);
  EXPECT_TRUE(collection->IsAnyModified());
  EXPECT_EQ(up->lblReadFrom->text(), U8("読込元：") + QString::fromUtf8(files.Path("src/")));
  // A text of the CRC pass: the bytes read of the sizes the scan found.
  const QString text = readFolder->Label->text();
  const QString crc = U8("CRC読み込み中\n読込元：") + QString::fromUtf8(files.Path("src/")) + U8("\n総ファイル数：2\n");
  EXPECT_TRUE(text.startsWith(crc)) << text.toStdString();
  // The total is 70005 bytes, and 70005 / 1024 = 68.4 is shown as 68k.
  EXPECT_TRUE(text.endsWith(U8("k/68k"))) << text.toStdString();
  // The bar shows the share of the bytes read, in steps of 2.
  EXPECT_GT(readFolder->ProgressBar->value(), 0);
  EXPECT_EQ(readFolder->ProgressBar->value() % 2, 0);
}

TEST_F(DisplayMyLFTest, AbortDuringTheScanDiscardsTheList) {
  files.CreateFile("src/a.txt", "a");
  files.CreateFile("src/b.txt", "b");
  // The button click at the first scan report stops the make.
  AtFirstProgress(seam, ProgressPhase::kScan, [&] { readFolder->BitBtn->click(); });
  EXPECT_EQ(Make(kUp, InternalPath("src/"), "src"), Rc::kStopped);
  EXPECT_EQ(SlotCount(), 0);
  // No list was kept, so position 0 is empty.
  EXPECT_EQ(Slot(0), nullptr);
  EXPECT_EQ(RootCount(kUp), 0);
  EXPECT_EQ(asides, (std::vector<bool>{true, false}));  // back after a stop too
  EXPECT_FALSE(readFolder->isVisible());
  EXPECT_FALSE(collection->IsBusy());
  // The window is usable again: the next make runs to its end.
  seam.onWorkerProgress = nullptr;
  EXPECT_EQ(Make(kUp, InternalPath("src/"), "src"), Rc::kOk);
  EXPECT_EQ(SlotCount(), 1);
}

TEST_F(DisplayMyLFTest, CommandsArrivingWhileAListIsMadeAreRefused) {
  files.CreateFile("src/a.txt", "a");
  const std::string path = WriteListFile("other", kOneFile);
  // The lower pane shows a list, so the delete inside the scan has a target.
  Load(kDown, "shown", kOneFile);
  Rc nested = Rc::kOk;
  Rc compared = Rc::kOk;
  Rc deleted = Rc::kOk;
  AtFirstProgress(seam, ProgressPhase::kScan, [&] {
    nested = Open(kUp, path, "other", OpenKind::kListTable);
    compared = Compare();
    // The open, the compare and the delete are all attempted while the make is busy.
    deleted = collection->DeleteList(kDown);
  });
  EXPECT_EQ(Make(kUp, InternalPath("src/"), "src"), Rc::kOk);
  EXPECT_EQ(nested, Rc::kReported);
  EXPECT_EQ(compared, Rc::kReported);
  EXPECT_EQ(deleted, Rc::kReported);
  // The three commands return kReported, yet no message text was collected for any of them while
  // the make ran.
  EXPECT_TRUE(seam.messages.isEmpty());
  // The nested open added no list. Only "shown" and the new src list are there, in that order.
  ASSERT_EQ(SlotCount(), 2);
  EXPECT_EQ(Slot(1)->LFName, "src");
  EXPECT_EQ(Slot(2), nullptr);
  // The upper tree holds only the root of src.
  EXPECT_EQ(RootCount(kUp), 1);
}

TEST_F(DisplayMyLFTest, AbortDuringTheCrcPassKeepsTheListWithoutCrcs) {
  for (const char* name : {"src/a.bin", "src/b.bin", "src/c.bin"}) files.CreateFile(name, std::string(120000, 'z'));
  // The stop comes in the CRC pass, after the scan has finished.
  AtFirstProgress(seam, ProgressPhase::kCrc, [&] { readFolder->BitBtn->click(); });
  EXPECT_EQ(Make(kDown, InternalPath("src/"), "src"), Rc::kStopped);
  ASSERT_EQ(SlotCount(), 1);
  const MyListFile& list = *Slot(0);
  // The scanned files are kept: all three are in the list, but its valid fields lack kCrc.
  EXPECT_EQ(list.NowN, 3);
  EXPECT_EQ(list.validFields & field::kCrc, 0u);
  EXPECT_EQ(RootCount(kDown), 1);
  EXPECT_FALSE(collection->IsBusy());
}

TEST_F(DisplayMyLFTest, ProgressDialogCannotBeClosedByTheUser) {
  readFolder->show();
  // A close request is refused, so the dialog stays visible. The code hides it with hide().
  readFolder->close();
  EXPECT_TRUE(readFolder->isVisible());
  readFolder->hide();
  // Starting from 98, two steps test the bar near its end. Its value stays positive and even.
  readFolder->ProgressBar->setValue(98);
  readFolder->StepIt();
  readFolder->StepIt();
  // The bar shows the bytes read before the current block, in steps of 2.
  EXPECT_GT(readFolder->ProgressBar->value(), 0);
  EXPECT_EQ(readFolder->ProgressBar->value() % 2, 0);
}

TEST_F(DisplayMyLFTest, PropertyDialogsFollowTheirPane) {
  Load(kUp, "upper", {{"A\\", "a", ".txt", 1, 1000, 1}, {"B\\", "b", ".txt", 2, 1000, 2}});
  Load(kDown, "lower", kOneFile);
  collection->ShowProperties(kUp);
  collection->ShowProperties(kDown);
  EXPECT_TRUE(property1->isVisible());
  EXPECT_TRUE(property2->isVisible());
  // The first request opens property1, the second property2. Each dialog's item index is the pane
  // it serves: 0 for the upper pane, 1 for the lower.
  EXPECT_EQ(property1->ItemIndex(), 0);
  EXPECT_EQ(property2->ItemIndex(), 1);
  EXPECT_EQ(property1->Label1->text(), U8("upper"));
  // The list name is also the label's tool tip.
  EXPECT_EQ(property1->Label1->toolTip(), U8("upper"));
  EXPECT_EQ(property2->Label1->text(), U8("lower"));
  EXPECT_EQ(property1->Label_[9]->text(), U8("計：2個(3 bytes)"));
  EXPECT_FALSE(property1->Label_[1]->isEnabled());
  EXPECT_TRUE(property1->Label_[9]->isEnabled());

  // A third request does nothing until one is closed.
  property1->SetItemIndex(2);
  // Both dialogs are open, so this request changes neither dialog. property1 keeps the index 2 set
  // just before.
  collection->ShowProperties(kDown);
  EXPECT_EQ(property1->ItemIndex(), 2);

  // This selects the folder B of the upper list in the tree.
  Click(kUp, Child(First(Index(Slot(0)->GetTreeNode(0))), U8("B")));
  collection->RefreshProperties();
  // With index 2 the dialog does not follow a pane, so a refresh keeps the old folder.
  EXPECT_EQ(property1->Label2->text(), U8("./"));  // kept: not synchronised
  property1->SetItemIndex(0);
  // With index 0 the dialog follows the upper pane's selection again.
  collection->RefreshProperties();
  EXPECT_EQ(property1->Label2->text(), U8("./B/"));
  // B holds only b, of size 2, so the total is 1 file and 2 bytes.
  EXPECT_EQ(property1->Label_[9]->text(), U8("計：1個(2 bytes)"));

  // BitBtn1 closes the dialog, which frees it for the next request.
  property1->BitBtn1->click();
  EXPECT_FALSE(property1->isVisible());
  collection->ShowProperties(kDown);
  EXPECT_TRUE(property1->isVisible());
  // The freed dialog is reused for the lower pane and set to index 1.
  EXPECT_EQ(property1->ItemIndex(), 1);
}

TEST_F(DisplayMyLFTest, RadioClickIsSignalledOnlyForTheUser) {
  std::vector<int> clicks;
  // The lambda records each choice the dialog signals.
  QObject::connect(property1, &TFormProperty::syncClicked, [&](int choice) { clicks.push_back(choice); });
  // A change of index from code sends no syncClicked.
  property1->SetItemIndex(1);
  // click() acts as the user would. The third radio button is choice 2.
  static_cast<QAbstractButton*>(property1->RadioGroup->findChildren<QRadioButton*>()[2])->click();
  EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(DisplayMyLFTest, StatusTextsOfPaneAndCollection) {
  // An empty collection shows 0 lists and a capacity of 50.
  EXPECT_EQ(collection->Lists().StatusText(), "lfNowN:\t0\nlfDatN:\t50");
  const std::string pane = paneUp->StatusText();
  // This is the pane with no list: currentLF is none and lvMaxRow is 500.
  EXPECT_NE(pane.find("\ncurrentLF:\tnone\nlvFldON:\t0\nlvMaxRow:\t500\nlfStart:\t-1\nlfNowStart:\t-1\nlfNowEnd:\t-2"
                      "\nlfEnd:\t-2"),
            std::string::npos)
      << pane;
  // rfind with position 0 is a starts-with test. The pane text begins with workingDirSD and an
  // absolute path.
  EXPECT_EQ(pane.rfind("workingDirSD:\t/", 0), 0u);
  Load(kDown, "x", kOneFile);
  // Showing the base folder of the only list sets the lower pane's currentLF to 0.
  Click(kDown, Slot(0)->GetTreeNode(1));
  EXPECT_NE(paneDown->StatusText().find("currentLF:\t0\n"), std::string::npos);
}

// The collection's long operations: the tables keep what they showed while
// the worker writes the lists, and a stopped comparison leaves the
// collection usable.
TEST_F(DisplayMyLFTest, TablesAreFrozenWhileACompareRunsAndShowItsMarksAfter) {
  // b is in the upper list only, so it is the row expected to be marked "×" once compared.
  Load(kUp, "upper", {{"", "a", ".txt", 1, 10, 1}, {"", "b", ".txt", 1, 10, 1}});
  Load(kDown, "lower", {{"", "a", ".txt", 1, 10, 1}});
  Click(kUp, Slot(0)->GetTreeNode(1));      // the base folder's files
  const int markColumn = FileTableModel::kMark - 1;     // folder mode has no folder column
  const QString before = Cell(*paneUp, 1, markColumn);  // not compared yet
  ASSERT_NE(before, U8("×"));
  bool frozenMeanwhile = false;
  QString markMeanwhile = QStringLiteral("unread");
  // At the compare's first progress report, both models must be frozen and the cell must still
  // show its old mark.
  AtFirstProgress(seam, ProgressPhase::kCompare, [&] {
    frozenMeanwhile = paneUp->Model()->Frozen() && paneDown->Model()->Frozen();
    markMeanwhile = Cell(*paneUp, 1, markColumn);
  });
  ASSERT_EQ(Compare(), Rc::kOk);
  EXPECT_TRUE(frozenMeanwhile);
  EXPECT_EQ(markMeanwhile, before);
  // After the compare both tables are live again and show the new marks.
  EXPECT_FALSE(paneUp->Model()->Frozen());
  EXPECT_EQ(Cell(*paneUp, 1, markColumn), U8("×"));
}

TEST_F(DisplayMyLFTest, AStoppedCompareLeavesTheCollectionUsable) {
  Load(kUp, "upper", {{"", "a", ".txt", 1, 10, 1}, {"", "b", ".txt", 1, 10, 1}});
  Load(kDown, "lower", {{"", "a", ".txt", 1, 10, 1}});
  Click(kUp, Slot(0)->GetTreeNode(1));  // the base folder's files
  // A stop requested at the first compare report ends the compare with a reported result.
  AtFirstProgress(seam, ProgressPhase::kCompare, [&] { collection->RequestStop(); });
  EXPECT_EQ(Compare(), Rc::kReported);
  // A stopped compare does not leave the list marked as compared.
  EXPECT_NE(paneUp->currentLF->Compared, CompareState::kCompared);
  EXPECT_FALSE(collection->IsBusy());
  EXPECT_FALSE(paneUp->Model()->Frozen());
  // The hook is cleared so the second compare runs to its end.
  seam.onWorkerProgress = nullptr;
  EXPECT_EQ(Compare(), Rc::kOk);
  EXPECT_EQ(paneUp->currentLF->Compared, CompareState::kCompared);
  EXPECT_EQ(Cell(*paneUp, 1, FileTableModel::kMark - 1), U8("×"));
}

// The window's groups rest on sizes and CRCs: the bytes are compared again
// on the worker before anything is planned, and a CRC twin is left alone.
TEST_F(DisplayMyLFTest, ActionsOnDuplicatesCompareTheBytesAgainOnTheWorker) {
  // a and b get the same content. c gets the twin content, so only a byte comparison can tell c
  // from a and b.
  const auto [one, twin] = CrcTwins();
  files.CreateFile("d/a", one, 1000);
  files.CreateFile("d/b", one, 1000);
  files.CreateFile("d/c", twin, 1000);
  ASSERT_EQ(Make(kUp, InternalPath("d/"), "d"), Rc::kOk);
  // The size + CRC search puts the three files in one group, which the plan below lists.
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kSizeCrc), Rc::kOk);
  // This shows the base folder's files in the upper table.
  Click(kUp, First(Root(0)));
  // Selecting b's row makes b the target of the duplicate action.
  SelectRow(kUp, static_cast<int>(Column(*paneUp, 0).indexOf(QStringLiteral("b"))));
  ASSERT_NE(paneUp->DuplicateActionTarget(), nullptr);

  // Await waits for the planning on the worker and returns its result.
  ASSERT_EQ(Await([&] { collection->PlanDuplicateAction(kUp, DuplicateAction::kLink); }), Rc::kOk);
  const GroupAction* plan = collection->PlannedDuplicateAction();
  ASSERT_NE(plan, nullptr);
  std::vector<std::string> roles;
  // Each file is tagged kept, acted on, skipped because its bytes differ, or skipped for any other
  // reason.
  for (const GroupFile& file : plan->Files())
    roles.push_back(file.path + (file.role == GroupFile::Role::kKeep   ? " keep"
                                 : file.role == GroupFile::Role::kAct  ? " act"
                                 : file.reason == SkipReason::kDiffers ? " differs"
                                                                       : " other"));
  // a is kept and b is to be linked to it. c is skipped because its bytes differ from a's.
  EXPECT_EQ(roles, (std::vector<std::string>{"a keep", "b act", "c differs"}));

  // Carrying out the plan clears it.
  ASSERT_EQ(Await([&] { collection->ActOnPlannedDuplicates(); }), Rc::kOk);
  EXPECT_EQ(collection->PlannedDuplicateAction(), nullptr);
  struct stat a {
  }, b{}, c{};
  // The OR of the three stat results is 0 only if each call succeeded.
  ASSERT_EQ(
      stat(files.Path("d/a").c_str(), &a) | stat(files.Path("d/b").c_str(), &b) | stat(files.Path("d/c").c_str(), &c),
      0);
  // a and b share an inode, so b is now a hard link to a. c is still its own file.
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_NE(a.st_ino, c.st_ino);
  // The action marks the list as modified.
  EXPECT_EQ(Slot(0)->modified, 1);
  EXPECT_FALSE(collection->IsBusy());
  EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
