// The pane's file table: columns, pages, sorting, display-all mode and
// bringing a record into view. The rows are a FileTableModel over the
// current list; this file only decides which range the model shows.
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "FileTableModel.h"
#include "ListKinds.h"
#include "MyListFile.h"
#include "QtText.h"
#include "TreeListView.h"

using QtText::U8;

namespace {

// Sort key of a column kind (numbered as in display-all mode); kNone for
// none.
SortKey KeyOfColumn(int k, const MyListFile* list) {
  using K = SortKey;
  static const SortKey kKeys[7] = {K::kFolderNameExt,          K::kNameExtFolder,     K::kExtNameFolder,
                                   K::kSizeCrcNameExtFolder,   K::kTimeFolderNameExt, K::kCrcSizeNameExtFolder,
                                   K::kStateGroupFolderNameExt};
  if (k >= 0 && k < 7) return kKeys[k];
  if (k == FileTableModel::kGroup && list) {
    if (list->Compared == CompareState::kDuplicatesNameSizeCrc) return K::kGroupNameExtSizeCrcTime;
    if (list->Compared == CompareState::kDuplicatesSizeCrc) return K::kGroupSizeCrcTime;
    return K::kGroupStateFolderNameExt;
  }
  return K::kNone;
}

// The width the time column needs for a whole time in the table's font:
// the longest form "%Y/%m/%d %X" takes, written with the widest digit, as
// the style sizes an item of the view.
int TimeColumnWidth(const QTreeView* table) {
  const QFontMetrics metrics(table->font());
  QChar widest = QLatin1Char('0');
  for (char c = '1'; c <= '9'; ++c) {
    if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest)) widest = QLatin1Char(c);
  }
  QString sample = QStringLiteral("0000/00/00 00:00:00");
  sample.replace(QLatin1Char('0'), widest);
  QStyleOptionViewItem option;
  option.initFrom(table);
  option.font = table->font();
  option.fontMetrics = metrics;
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = sample;
  return table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table).width();
}

// The width a column needs to show its caption whole (without a sort
// arrow), as the style sizes a header section.
int CaptionWidth(const QTreeView* table, const QString& caption) {
  const QHeaderView* header = table->header();
  QStyleOptionHeader option;
  option.initFrom(header);
  option.orientation = Qt::Horizontal;
  option.text = caption;
  return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

}  // namespace

void TreeListView::SetColumns(int withFolder) {
  model_->SetColumns(withFolder != 0);
  shownPositions_.clear();
  QHeaderView* header = listView->header();
  for (int c = 0; c < model_->columnCount(); ++c) {
    const int kind = model_->ColumnKind(c);
    int width = columnWidth[kind];
    // The designed width cuts off minutes and seconds in larger fonts.
    if (kind == FileTableModel::kTime) width = std::max(width, TimeColumnWidth(listView));
    // The designed widths fit the Japanese captions; a wider one (English) widens its column.
    width = std::max(width, CaptionWidth(listView, model_->headerData(c, Qt::Horizontal).toString()));
    header->resizeSection(c, width);
  }
  lvFldON = withFolder ? paneMode::kDisplayAll : paneMode::kFolder;
  ShowSortIndicator();
}

int TreeListView::PositionOfRow(int row) const {
  return model_->PositionOfRow(row);
}

void TreeListView::FillRows(MyListFile* list, int start, int end) {
  const std::span<const int32_t> positions =
      DifferencesShown() ? std::span<const int32_t>(shownPositions_) : std::span<const int32_t>();
  model_->ShowRange(list, ViewInUse(), start, end, positions);
  ShowSortIndicator();
  ShowStatus(U8("表示終了"));
}

void TreeListView::ShowRowCount() {
  lblFileNum->setText(QStringLiteral("%1/%2").arg(lfNowEnd - lfStart + 1).arg(lfEnd - lfStart + 1));
}

void TreeListView::UpdatePageButtons() {
  const bool back = lfNowStart - lvMaxRow >= lfStart;
  const bool forward = lfEnd >= lfNowStart + lvMaxRow;
  btnFirst->setEnabled(back);
  btnPrev->setEnabled(back);
  btnNext->setEnabled(forward);
  btnLast->setEnabled(forward);
}

void TreeListView::MovePage(PageDirection direction) {
  bool moved = true;
  switch (direction) {
    case PageDirection::kNext:
      lfNowStart += lvMaxRow;
      lfNowEnd = std::min(lfEnd, lfNowEnd + lvMaxRow);
      break;
    case PageDirection::kPrevious:
      lfNowEnd = lfNowStart - 1;
      lfNowStart -= lvMaxRow;
      break;
    case PageDirection::kFirst:
      lfNowStart = lfStart;
      lfNowEnd = lfStart + lvMaxRow - 1;
      break;
    case PageDirection::kLast:
      lfNowEnd = lfEnd;
      lfNowStart = lfEnd - ((lfEnd - lfStart) % lvMaxRow);
      break;
    default: moved = false;
  }
  if (moved) FillRows(currentLF, lfNowStart, lfNowEnd);
  ShowRowCount();
  UpdatePageButtons();
}

void TreeListView::SortByColumn(int column) {
  if (lfNowStart < 0 || lfNowEnd < 0 || lfNowEnd < lfNowStart) return;
  const int k = model_->ColumnKind(column);
  const SortKey key = KeyOfColumn(k, currentLF);
  if (key == SortKey::kNone) return;
  SortRows(key);
}

void TreeListView::SortRange(int& start, int& end) const {
  start = lfStart;
  end = lfEnd;
  // The differences are a selection of the whole view: sorting it sorts
  // the whole view, which is then selected again.
  if (DifferencesShown()) {
    start = 0;
    end = currentLF->NowN - 1;
  }
}

const FileData* TreeListView::SelectedRecord() const {
  int row = -1;
  if (!currentLF || !RowIsSelected(row)) return nullptr;
  const int position = model_->PositionOfRow(row);
  return position < 0 ? nullptr : currentLF->RecordAt(position, ViewInUse());
}

void TreeListView::SelectRecord(const FileData* record) {
  if (record) {
    for (int row = 0; row < model_->rowCount(); ++row) {
      const int position = model_->PositionOfRow(row);
      if (position >= 0 && currentLF->RecordAt(position, ViewInUse()) == record) {
        SelectRow(row);
        return;
      }
    }
  }
  listView->selectionModel()->clear();
}

void TreeListView::SortRows(SortKey key) {
  // The page stays where it was; the selection stays with its file while
  // the file is on that page, and is given up otherwise.
  const FileData* selected = SelectedRecord();
  if (currentLF) {
    ShowStatus(U8("ソート中"));
    const View view = ViewInUse();
    int start = -1;
    int end = -2;
    SortRange(start, end);
    int sortedStart = -1;
    int sortedEnd = -1;
    const SortKey current = currentLF->GetSortState(view, sortedStart, sortedEnd);
    const bool reverse = current == key && sortedStart == start && sortedEnd == end;
    // The range is the shown one and the key names an order: neither fails.
    if (reverse)
      (void)currentLF->Reverse(view, start, end);
    else
      (void)currentLF->Sort(key, view, start, end);
    const bool wasDescending = sortMark_.list == currentLF && sortMark_.view == view && sortMark_.descending;
    sortMark_ = {currentLF, view, start, end, reverse ? SortKey::kNone : key, -1, reverse && !wasDescending};
    for (int k = 0; k < FileTableModel::kColumnCount && sortMark_.columnKind < 0; ++k) {
      if (KeyOfColumn(k, currentLF) == key) sortMark_.columnKind = k;
    }
    if (DifferencesShown()) {
      int first = -1;
      int last = -2;
      RangeOfFolder(currentLF, first, last);
    }
    ShowStatus(U8("ソート終了"));
  }
  FillRows(currentLF, lfNowStart, lfNowEnd);
  if (currentLF) SelectRecord(selected);
}

void TreeListView::ShowSortIndicator() {
  QHeaderView* header = listView->header();
  int start = -1;
  int end = -2;
  int sortedStart = -1;
  int sortedEnd = -2;
  const SortMark& m = sortMark_;
  bool shown = currentLF && m.list == currentLF && m.view == ViewInUse();
  if (shown) {
    SortRange(start, end);
    shown = m.start == start && m.end == end &&
            currentLF->GetSortState(*m.view, sortedStart, sortedEnd) == m.stateKey && sortedStart == start &&
            sortedEnd == end;
  }
  const int column = shown ? model_->ColumnOf(m.columnKind) : -1;
  header->setSortIndicatorShown(column >= 0);
  if (column >= 0) header->setSortIndicator(column, m.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TreeListView::SetDisplayAll(DisplayAllToggle toggle) {
  if (toggle == DisplayAllToggle::kMenu) btnAll->setChecked(!btnAll->isChecked());
  SetColumns(btnAll->isChecked() ? paneMode::kDisplayAll : paneMode::kFolder);
}

void TreeListView::SelectRow(int row) {
  const QModelIndex index = model_->index(row, 0);
  if (!index.isValid()) return;
  listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TreeListView::RevealRecord(MyListFile* list, int i) {
  if (lvFldON || !list) return;
  SelectNode(list->GetTreeNode(list->GetTreeID(i)));
  int b = -1;
  int e = -2;
  RangeOfFolder(list, b, e);
  if (i < b || i > e) return;
  lfStart = b;
  lfEnd = e;
  lfNowStart = b + lvMaxRow * ((i - b) / lvMaxRow);
  lfNowEnd = (e - lfNowStart + 1 < lvMaxRow) ? e : lfNowStart + lvMaxRow - 1;
  currentLF = list;
  FillRows(list, lfNowStart, lfNowEnd);
  const int row = (i - b) % lvMaxRow;
  SelectRow(row);
  listView->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
  ShowRowCount();
  ShowLabels();
  UpdatePageButtons();
}
