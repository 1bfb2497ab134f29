// The file table as a model over the list: the model checked by Qt's own
// model tester while the pane pages, sorts and switches modes; header
// captions and alignment; the time column's width in the table's font; the
// sort indicator; and the differences-only selection of display-all mode.
#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QHeaderView>

#include "DisplayFixture.h"
#include "FileTableModel.h"
#include "ListKinds.h"

namespace {

using FileTableModelTest = DisplayFixture;

TEST_F(FileTableModelTest, ModelStaysConsistentThroughPagesSortsAndModes) {
  QAbstractItemModelTester tester(up->listView->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const int slot = Load(kUp, "pages", ManyFiles("F\\", 1200));
  const MyListFile* list = Slot(slot);
  Click(kUp, list->GetTreeNode(1));
  EXPECT_EQ(RowCount(*paneUp), 500);
  collection->Pane(kUp).MovePage(PageDirection::kLast);
  EXPECT_EQ(RowCount(*paneUp), 200);
  EXPECT_EQ(Cell(*paneUp, 0, 0), U8("f1000"));
  collection->Pane(kUp).MovePage(PageDirection::kFirst);
  EXPECT_EQ(RowCount(*paneUp), 500);
  collection->Pane(kUp).SortByColumn(2);  // サイズ
  collection->Pane(kUp).SortByColumn(2);  // reversed: the largest first
  EXPECT_EQ(Cell(*paneUp, 0, 0), U8("f1199"));
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  EXPECT_EQ(up->listView->model()->columnCount(), 8);
  EXPECT_EQ(Cell(*paneUp, 0, 0), U8("F/"));
  Click(kUp, list->GetTreeNode(0));  // the root: nothing in folder mode, all in display-all mode
  EXPECT_EQ(RowCount(*paneUp), 500);
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  EXPECT_EQ(RowCount(*paneUp), 0);
  EXPECT_EQ(up->lblFileNum->text(), U8("0/0"));
}

TEST_F(FileTableModelTest, RowsShowTheRecordsOfTheViewNotCopies) {
  const int slot = Load(kUp, "live", {{"A\\", "x", ".txt", 1, 1000, 1}});
  const MyListFile* list = Slot(slot);
  Click(kUp, list->GetTreeNode(1));
  list->RecordAt(0, View::kFolders)->state = Mark::kLarger;
  EXPECT_EQ(Cell(*paneUp, 0, 5), U8("大"));
  // A list taken out of the pane leaves no rows that point into it.
  ASSERT_EQ(collection->DeleteList(kUp), Rc::kOk);
  EXPECT_EQ(RowCount(*paneUp), 0);
}

TEST_F(FileTableModelTest, OnlySizesAreRightAlignedAfterAnyModeSwitch) {
  Load(kUp, "align", {{"A\\", "x", ".txt", 1, 1000, 1}});
  const QString size = U8("サイズ");
  for (int toggle = 0; toggle < 3; ++toggle) {
    SCOPED_TRACE(toggle);
    const int columns = up->listView->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
      const int expected = Caption(*paneUp, c) == size ? Qt::AlignRight : Qt::AlignLeft;
      EXPECT_EQ(Alignment(*paneUp, c), expected) << Caption(*paneUp, c).toStdString();
      if (RowCount(*paneUp) > 0) {
        const QVariant cell = up->listView->model()->data(up->listView->model()->index(0, c), Qt::TextAlignmentRole);
        EXPECT_EQ(cell.toInt() & Qt::AlignHorizontal_Mask, expected);
      }
    }
    collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  }
}

TEST_F(FileTableModelTest, TimeColumnHoldsAWholeTimeInTheTablesFont) {
  const int slot = Load(kUp, "time", {{"A\\", "x", ".txt", 1, 1719792000 + 23 * 3600 + 59 * 60 + 58, 1}});
  for (int pixels : {12, 16, 22}) {
    SCOPED_TRACE(pixels);
    QFont font = up->listView->font();
    font.setPixelSize(pixels);
    up->listView->setFont(font);
    collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);  // the columns are set up again
    Click(kUp, Slot(slot)->GetTreeNode(1));
    const int column = paneUp->Model()->ColumnOf(FileTableModel::kTime);
    ASSERT_EQ(Cell(*paneUp, 0, column), U8("2024/07/01 23:59:58"));
    const QModelIndex cell = up->listView->model()->index(0, column);
    EXPECT_GE(up->listView->columnWidth(column), up->listView->sizeHintForIndex(cell).width());
    EXPECT_GE(up->listView->columnWidth(column), 116);  // never below the designed width
  }
}

TEST_F(FileTableModelTest, HeaderShowsTheSortedColumnAndDirection) {
  const int slot =
      Load(kUp, "indicator",
           {{"A\\", "b", ".txt", 1, 1000, 1}, {"A\\", "a", ".txt", 2, 1000, 2}, {"B\\", "c", ".txt", 3, 1000, 3}});
  const MyListFile* list = Slot(slot);
  QHeaderView* header = up->listView->header();
  Click(kUp, list->GetTreeNode(1));
  EXPECT_FALSE(header->isSortIndicatorShown());
  collection->Pane(kUp).SortByColumn(2);
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 2);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  collection->Pane(kUp).SortByColumn(2);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  collection->Pane(kUp).SortByColumn(2);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  // Another folder was not sorted by that column.
  Click(kUp, list->GetTreeNode(2));
  EXPECT_FALSE(header->isSortIndicatorShown());
  // Display-all mode: the folder column is the first.
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  collection->Pane(kUp).SortByColumn(1);
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 1);
  EXPECT_EQ(Caption(*paneUp, header->sortIndicatorSection()), U8("名前"));
}

TEST_F(FileTableModelTest, DifferencesOnlyLimitsDisplayAllOfComparedLists) {
  const int upper = Load(kUp, "upper",
                         {{"A\\", "same", ".txt", 1, 1000, 1},
                          {"A\\", "changed", ".txt", 2, 1000, 2},
                          {"B\\", "gone", ".txt", 3, 1000, 3},
                          {"B\\", "kept", ".txt", 4, 1000, 4}});
  Load(kDown, "lower",
       {{"A\\", "same", ".txt", 1, 1000, 1},
        {"A\\", "changed", ".txt", 9, 1000, 2},
        {"B\\", "kept", ".txt", 4, 1000, 4}});
  collection->UpdateAvailability();
  EXPECT_FALSE(menuStates.differencesEnabled);  // nothing compared yet

  ASSERT_GE(Compare(), Rc::kOk);
  collection->UpdateAvailability();
  EXPECT_FALSE(menuStates.differencesEnabled);  // folder mode: the item would change nothing
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  collection->UpdateAvailability();
  EXPECT_TRUE(menuStates.differencesEnabled);
  collection->ShowDifferencesOnly(true);
  EXPECT_TRUE(menuStates.differencesChecked);
  EXPECT_EQ(Column(*paneUp, 1), (QStringList{U8("changed"), U8("gone")}));
  EXPECT_EQ(up->lblFileNum->text(), U8("2/2"));
  // Sorting sorts the whole view and keeps the selection of differences.
  collection->Pane(kUp).SortByColumn(3);  // サイズ
  collection->Pane(kUp).SortByColumn(3);
  EXPECT_EQ(Column(*paneUp, 1), (QStringList{U8("gone"), U8("changed")}));
  SelectRow(kUp, 0);
  EXPECT_EQ(paneUp->GetSelectedRecord(), 1);  // View::kAsRead after the sort: kept, gone, changed, same
  // Folder mode is not limited.
  collection->ToggleDisplayAll(kUp, DisplayAllToggle::kMenu);
  Click(kUp, Slot(upper)->GetTreeNode(1));
  EXPECT_EQ(RowCount(*paneUp), 2);

  // A duplicate search replaces the upper list's comparison results; the
  // lower list still has them, so the item stays on.
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kNameSizeCrc), Rc::kOk);
  collection->UpdateAvailability();
  EXPECT_TRUE(menuStates.differencesChecked);
  ASSERT_EQ(Duplicates(kDown, DuplicateSearch::kNameSizeCrc), Rc::kOk);
  collection->UpdateAvailability();
  EXPECT_FALSE(menuStates.differencesEnabled);
  EXPECT_FALSE(menuStates.differencesChecked);
  EXPECT_FALSE(paneUp->DifferencesShown());
}

}  // namespace
