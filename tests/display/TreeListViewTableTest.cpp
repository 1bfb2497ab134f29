// The pane's file table: columns, cells, pages of 500 rows, column sorting,
// display-all mode and bringing a record to the top.
#include <QHeaderView>
#include <QScrollBar>

#include "DisplayFixture.h"

namespace {

using TreeListViewTableTest = DisplayFixture;

// A snapshot of one page: the count label, the four paging buttons, the rows shown and the first
// row's name.
struct PageState {
  QString label;
  bool first, prev, next, last;
  int rows;
  QString firstName;
};

PageState StateOf(const TreeListView& pane, const PaneControls& c) {
  return {c.lblFileNum->text(),   c.btnFirst->isEnabled(), c.btnPrev->isEnabled(), c.btnNext->isEnabled(),
          c.btnLast->isEnabled(), RowCount(pane),          Cell(pane, 0, 0)};
}

// The buttons are checked in pairs: first and previous must both match back, and next and last
// must both match forward.
void ExpectPage(const PageState& s, const char* label, bool back, bool forward, int rows, const char* firstName) {
  EXPECT_EQ(s.label, QString::fromUtf8(label));
  EXPECT_EQ(s.first, back);
  EXPECT_EQ(s.prev, back);
  EXPECT_EQ(s.next, forward);
  EXPECT_EQ(s.last, forward);
  EXPECT_EQ(s.rows, rows);
  EXPECT_EQ(s.firstName, QString::fromUtf8(firstName));
}

// Exactly 500 files fill one page, so all four buttons are disabled and the label reads 500/500.
TEST_F(TreeListViewTableTest, FolderOfExactly500FilesIsOnePage) {
  const int slot = Load(kUp, "five", ManyFiles("F\\", 500));
  Click(kUp, Slot(slot)->GetTreeNode(1));
  ExpectPage(StateOf(*paneUp, *up), "500/500", false, false, 500, "f0000");
}

// 1001 files give pages starting at 0, 500 and 1000. The label shows the last record number on the
// page over the total: 500, 1000, then 1001.
TEST_F(TreeListViewTableTest, FolderOf1001FilesHasThreePages) {
  const int slot = Load(kUp, "many", ManyFiles("F\\", 1001));
  Click(kUp, Slot(slot)->GetTreeNode(1));
  ExpectPage(StateOf(*paneUp, *up), "500/1001", false, true, 500, "f0000");
  collection->Pane(kUp).MovePage(PageDirection::kNext);
  ExpectPage(StateOf(*paneUp, *up), "1000/1001", true, true, 500, "f0500");
  collection->Pane(kUp).MovePage(PageDirection::kNext);
  ExpectPage(StateOf(*paneUp, *up), "1001/1001", true, false, 1, "f1000");
  collection->Pane(kUp).MovePage(PageDirection::kPrevious);
  ExpectPage(StateOf(*paneUp, *up), "1000/1001", true, true, 500, "f0500");
  collection->Pane(kUp).MovePage(PageDirection::kFirst);
  ExpectPage(StateOf(*paneUp, *up), "500/1001", false, true, 500, "f0000");
  collection->Pane(kUp).MovePage(PageDirection::kLast);
  ExpectPage(StateOf(*paneUp, *up), "1001/1001", true, false, 1, "f1000");
  // On the last page the first and last shown records are both zero-based index 1000, the single
  // remaining file.
  EXPECT_EQ(paneUp->lfNowStart, 1000);
  EXPECT_EQ(paneUp->lfNowEnd, 1000);
  // Another direction only redraws the label and buttons.
  collection->Pane(kUp).MovePage(static_cast<PageDirection>(7));
  ExpectPage(StateOf(*paneUp, *up), "1001/1001", true, false, 1, "f1000");
}

TEST_F(TreeListViewTableTest, ColumnsAndCellsOfBothModes) {
  const int slot = Load(
      kUp, "cells", {{"A\\B\\", "big", ".dat", 1234567890, 86400 * 365, 0xABC}, {"A\\B\\", "noext", "", 7, 0, 0x1}});
  // A record without CRC shows an empty cell.
  const std::string path = WriteListFile(
      "nocrc", {{"A\\", "x", ".txt", 5, 1000, std::nullopt}, {"A\\", "y", ".txt", 5, 1000, std::nullopt}});
  // The lower pane holds a list without CRC, checked later at its own CRC cell.
  ASSERT_EQ(Open(kDown, path, "nocrc", OpenKind::kListTable), Rc::kOk);
  Click(kUp, Slot(slot)->GetTreeNode(1));

  ASSERT_EQ(up->listView->model()->columnCount(), 7);
  const char* captions[] = {"名前", "種類", "サイズ", "更新日時", "CRC", "比", "番号"};
  const int widths[] = {100, 45, 90, 116, 45, 25, 45};
  for (int c = 0; c < 7; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Caption(*paneUp, c), U8(captions[c]));
    // The time column may be wider where the font needs it (checked apart).
    if (c != 3) {
      EXPECT_EQ(up->listView->columnWidth(c), widths[c]);
    }
  }
  EXPECT_EQ(Cell(*paneUp, 0, 0), U8("big"));
  EXPECT_EQ(Cell(*paneUp, 0, 1), U8(".dat"));
  EXPECT_EQ(Cell(*paneUp, 0, 2), U8("  1,234,567,890"));
  EXPECT_EQ(Cell(*paneUp, 0, 3), U8("1971/01/01 00:00:00"));
  EXPECT_EQ(Cell(*paneUp, 0, 4), U8("0ABC"));
  // The mark column holds two spaces for a never-compared record, the number column stays empty,
  // and noext's kind cell is empty.
  EXPECT_EQ(Cell(*paneUp, 0, 5), U8("  "));  // never compared
  EXPECT_EQ(Cell(*paneUp, 0, 6), QString());
  EXPECT_EQ(Cell(*paneUp, 1, 1), QString());

  // Display-all adds a leading folder column (8 columns, width 90), shows folders with '/' and
  // counts every file of the list.
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  EXPECT_TRUE(up->btnAll->isChecked());
  ASSERT_EQ(up->listView->model()->columnCount(), 8);
  EXPECT_EQ(Caption(*paneUp, 0), U8("フォルダ"));
  EXPECT_EQ(up->listView->columnWidth(0), 90);
  EXPECT_EQ(up->listView->columnWidth(7), 45);
  EXPECT_EQ(Cell(*paneUp, 0, 0), U8("A/B/"));  // folders shown with '/'
  EXPECT_EQ(up->lblFileNum->text(), U8("2/2"));

  // Slot(1) is the CRC-less list opened in the lower pane; its CRC cell is empty rather than zero.
  Click(kDown, Slot(1)->GetTreeNode(1));
  EXPECT_EQ(Cell(*paneDown, 0, 4), QString());
}

TEST_F(TreeListViewTableTest, SecondClickReversesThirdSortsAgain) {
  const int slot = Load(kUp, "sort",
                        {{"A\\", "b", ".txt", 3, 1000, 1},
                         {"A\\", "a", ".txt", 1, 1000, 2},
                         {"A\\", "c", ".txt", 2, 1000, 3},
                         {"Z\\", "zz", ".txt", 9, 1000, 4}});
  Click(kUp, Slot(slot)->GetTreeNode(1));
  const QStringList ascending = {U8("a"), U8("b"), U8("c")};
  const QStringList descending = {U8("c"), U8("b"), U8("a")};
  const int nameColumn = 0;  // folder mode
  // Clicking the same column cycles ascending, descending, ascending.
  for (const QStringList& expected : {ascending, descending, ascending}) {
    collection->Pane(kUp).SortByColumn(nameColumn);
    EXPECT_EQ(Column(*paneUp, 0), expected);
  }
  // Sorting by size gives a(1), c(2), b(3).
  collection->Pane(kUp).SortByColumn(2);  // サイズ
  EXPECT_EQ(Column(*paneUp, 0), (QStringList{U8("a"), U8("c"), U8("b")}));
  // Only the folder's block of View::kFolders moved: the other folder still shows.
  Click(kUp, Slot(slot)->GetTreeNode(2));
  EXPECT_EQ(Column(*paneUp, 0), QStringList{U8("zz")});
}

// The name of the selected row, or an empty text when no row is selected.
QString SelectedName(const PaneControls& c) {
  const QModelIndexList rows = c.listView->selectionModel()->selectedRows();
  return rows.size() == 1 ? rows[0].data().toString() : QString();
}

// ASSERT_GE in this void helper ends only the helper, not the calling test.
void SelectName(const TreeListView& pane, const PaneControls& c, const QString& name) {
  const int row = static_cast<int>(Column(pane, 0).indexOf(name));
  ASSERT_GE(row, 0);
  c.listView->selectionModel()->setCurrentIndex(c.listView->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

TEST_F(TreeListViewTableTest, TheSelectionFollowsItsFileThroughASortWhileItIsOnThePage) {
  const int slot =
      Load(kUp, "sort",
           {{"A\\", "b", ".txt", 3, 1000, 1}, {"A\\", "a", ".txt", 1, 1000, 2}, {"A\\", "c", ".txt", 2, 1000, 3}});
  Click(kUp, Slot(slot)->GetTreeNode(1));
  // b is selected before the size sort; afterwards the selection has followed b to row 2.
  SelectName(*paneUp, *up, U8("b"));
  collection->Pane(kUp).SortByColumn(2);  // サイズ: a, c, b
  EXPECT_EQ(Column(*paneUp, 0), (QStringList{U8("a"), U8("c"), U8("b")}));
  EXPECT_EQ(SelectedName(*up), U8("b"));
  EXPECT_EQ(up->listView->currentIndex().row(), 2);

  // Sorted off the shown page, the file leaves no row selected; the page stays.
  const int many = Load(kDown, "many", ManyFiles("F\\", 1001));
  Click(kDown, Slot(many)->GetTreeNode(1));
  // f0498 is on the first page. Two clicks sort names descending, which puts f1000 at row 0 and
  // f0498 at position 1000-498 = 502, on the second page. The first page stays shown, so no row
  // remains selected.
  SelectName(*paneDown, *down, U8("f0498"));
  collection->Pane(kDown).SortByColumn(0);
  collection->Pane(kDown).SortByColumn(0);
  ASSERT_EQ(Cell(*paneDown, 0, 0), U8("f1000"));
  EXPECT_EQ(down->lblFileNum->text(), U8("500/1001"));
  EXPECT_EQ(SelectedName(*down), QString());
  EXPECT_LT(paneDown->GetSelectedRecord(), 0);
}

TEST_F(TreeListViewTableTest, GroupNumberColumnAfterSizeAndCrcSearch) {
  // Groups: size 5 / CRC 1 (two files), size 9 / CRC 2 (two files).
  const int slot = Load(kUp, "grp",
                        {{"A\\", "p", ".txt", 9, 2000, 2},
                         {"A\\", "q", ".txt", 5, 1000, 1},
                         {"A\\", "r", ".txt", 9, 1000, 2},
                         {"A\\", "s", ".txt", 5, 1000, 1},
                         {"A\\", "t", ".txt", 7, 1000, 7}});
  // The size+CRC search puts q,s (size 5) and r,p (size 9) in groups; t has a unique size and CRC
  // and stays out.
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kSizeCrc), Rc::kOk);
  Click(kUp, Slot(slot)->GetTreeNode(1));
  // t has no group number and comes first. Then q,s, then r before p, which follow size and then
  // time (r 1000, p 2000).
  collection->Pane(kUp).SortByColumn(6);  // 番号: SortKey::kGroupSizeCrcTime (number, size, CRC, time)
  const QStringList numbers = Column(*paneUp, 6);
  EXPECT_EQ(numbers.first(), QString());  // t belongs to no group
  EXPECT_EQ(Column(*paneUp, 0), (QStringList{U8("t"), U8("q"), U8("s"), U8("r"), U8("p")}));
  // r and p differ only in time and are marked 時; q and s match fully and are marked ○.
  EXPECT_EQ(Column(*paneUp, 5), (QStringList{U8("×"), U8("○"), U8("○"), U8("時"), U8("時")}));
}

TEST_F(TreeListViewTableTest, DisplayAllShowsEveryFileAndSortsView0) {
  const int slot = Load(kUp, "all", {{"B\\", "x", ".txt", 3, 1000, 1}, {"A\\", "y", ".txt", 1, 1000, 2}});
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  // Display-all keeps the order of the file until a column is clicked.
  EXPECT_EQ(Column(*paneUp, 1), (QStringList{U8("x"), U8("y")}));
  // Sorting on the folder column sets View::kAsRead's key to kFolderNameExt, so A\y comes first; a
  // second click reverses it.
  collection->Pane(kUp).SortByColumn(0);
  EXPECT_EQ(Column(*paneUp, 1), (QStringList{U8("y"), U8("x")}));
  EXPECT_EQ(Slot(slot)->sortKey[View::kAsRead], SortKey::kFolderNameExt);
  collection->Pane(kUp).SortByColumn(0);
  EXPECT_EQ(Column(*paneUp, 1), (QStringList{U8("x"), U8("y")}));

  // The button alone (the menu passes 1 to flip it too).
  up->btnAll->setChecked(false);
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kButton);
  EXPECT_EQ(up->listView->model()->columnCount(), 7);
  EXPECT_EQ(paneUp->lvFldON, 0);
  collection->UpdateAvailability();
  EXPECT_FALSE(up->miDisplayAll->isChecked());
}

TEST_F(TreeListViewTableTest, RevealRecordTurnsThePageAndScrollsTheRowToTheTop) {
  // 1200 files in one folder; the resize makes the table short enough to scroll.
  ASSERT_GE(Load(kUp, "reveal", ManyFiles("F\\", 1200)), 0);
  up->listView->resize(400, 200);
  MyListFile* list = paneUp->currentLF;  // the list just loaded
  // Record 730 lies on the page starting at 500, so the label reads 1000/1200 and the row is
  // 730-500 = 230. processEvents lets the scroll finish before the row's top is checked.
  paneUp->RevealRecord(list, 730);
  QApplication::processEvents();
  EXPECT_EQ(up->lblFileNum->text(), U8("1000/1200"));
  EXPECT_EQ(up->treeView->currentIndex(), Node(kUp, list->GetTreeNode(1)));
  const QModelIndex row = up->listView->currentIndex();
  ASSERT_TRUE(row.isValid());
  EXPECT_TRUE(up->listView->selectionModel()->isRowSelected(row.row(), QModelIndex()));
  EXPECT_EQ(row.row(), 230);
  EXPECT_EQ(row.data().toString(), U8("f0730"));
  EXPECT_EQ(up->listView->visualRect(row).top(), 0);
  EXPECT_EQ(paneUp->GetSelectedRecord(), 730);
}

}  // namespace
