// The pane's file table: columns, cells, pages, sorting, display-all mode
// and bringing a record into view.
#include "TreeListView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>

#include "FileData.h"
#include "MyListFile.h"
#include "PaneText.h"
#include "TextHelpers.h"

using PaneText::SetItemText;
using QtText::U8;

namespace {

// Captions of the eight possible columns; folder mode leaves out the first.
const char* const kCaptions[TreeListView::kColumnCount] = {"フォルダ", "名前", "種類", "サイズ",
                                                           "更新日時", "CRC",  "比",   "番号"};

QString Latin(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Sort key of column k (numbered as in display-all mode); -1 for none.
int KeyOfColumn(int k, const MyListFile* list) {
  static const int kKeys[7] = {6, 8, 9, 10, 18, 11, 14};
  if (k >= 0 && k < 7) return kKeys[k];
  if (k == 7 && list) return list->Compared == 4 ? 16 : list->Compared == 5 ? 17 : 15;
  return -1;
}

}  // namespace

void TreeListView::SetColumns(int withFolder) {
  listView->setUpdatesEnabled(false);
  ++fillGeneration_;
  listView->clear();
  const int count = withFolder ? kColumnCount : kColumnCount - 1;
  const int first = withFolder ? 0 : 1;
  listView->setColumnCount(count);
  QStringList captions;
  for (int k = first; k < kColumnCount; ++k) captions << U8(kCaptions[k]);
  listView->setHeaderLabels(captions);
  for (int c = 0; c < count; ++c) listView->setColumnWidth(c, columnWidth[c + first]);
  // The size column is right-aligned, like its cells.
  listView->headerItem()->setTextAlignment(3 - first, Qt::AlignRight | Qt::AlignVCenter);
  lvFldON = withFolder ? 1 : 0;
  listView->setUpdatesEnabled(true);
}

void TreeListView::WriteRow(QTreeWidgetItem* row, const MyListFile* list, int i, int view) const {
  const FileData* f = list->RecordAt(i, view);
  if (!f) return;
  int c = 0;
  if (lvFldON) SetItemText(row, c++, f->Folder(), true);
  SetItemText(row, c++, f->Name());
  SetItemText(row, c++, f->Ext());
  row->setText(c, (f->validFields & field::kSize) ? Latin(FormatSize(f->size)) : QString());
  row->setTextAlignment(c++, Qt::AlignRight | Qt::AlignVCenter);
  row->setText(c++, (f->validFields & field::kTime) ? Latin(FormatLocalTime(f->mtime, '/')) : QString());
  char crc[8] = "";
  if (f->validFields & field::kCrc) std::snprintf(crc, sizeof crc, "%04X", static_cast<unsigned>(f->crc));
  row->setText(c++, QString::fromLatin1(crc));
  row->setText(c++, U8(MarkText(f->state)));
  row->setText(c++, f->doubledIndex != 0 ? QString::number(f->doubledIndex) : QString());
}

void TreeListView::FillRows(MyListFile* list, int start, int end) {
  const uint64_t generation = ++fillGeneration_;
  // Events are let through before every row; when they start another fill
  // (or show another list), this one has nothing left to do.
  auto superseded = [&] {
    QCoreApplication::processEvents();
    return fillGeneration_ != generation;
  };
  if (start < 0 || !list) {
    if (superseded()) return;
    listView->clear();
    ShowStatus(U8("表示終了"));
    return;
  }
  const int rows = end - start + 1;
  const int have = listView->topLevelItemCount();
  const int view = ViewInUse();
  auto progress = [&](int i) {
    const int n = i - start + 1;
    if (n % 50 == 0) ShowStatus(U8("表示中：%1/%2").arg(n).arg(rows));
  };

  int i = start;
  int written = 0;
  for (; i <= end && written < have; ++i, ++written) {
    if (superseded()) return;
    progress(i);
    QTreeWidgetItem* row = listView->topLevelItem(written);
    if (!row) return;
    WriteRow(row, list, i, view);
  }

  listView->setUpdatesEnabled(false);
  for (int r = listView->topLevelItemCount() - 1; r >= rows; --r) {
    if (superseded()) {
      listView->setUpdatesEnabled(true);
      return;
    }
    delete listView->takeTopLevelItem(r);
  }
  QList<QTreeWidgetItem*> fresh;
  for (; written < rows; ++written, ++i) {
    if (superseded()) {
      qDeleteAll(fresh);
      listView->setUpdatesEnabled(true);
      return;
    }
    progress(i);
    auto* row = new QTreeWidgetItem();
    WriteRow(row, list, i, view);
    fresh.append(row);
  }
  listView->addTopLevelItems(fresh);
  listView->setUpdatesEnabled(true);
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

void TreeListView::MovePage(int direction) {
  bool moved = true;
  switch (direction) {
    case 0:
      lfNowStart += lvMaxRow;
      lfNowEnd = std::min(lfEnd, lfNowEnd + lvMaxRow);
      break;
    case 1:
      lfNowEnd = lfNowStart - 1;
      lfNowStart -= lvMaxRow;
      break;
    case 2:
      lfNowStart = lfStart;
      lfNowEnd = lfStart + lvMaxRow - 1;
      break;
    case 3:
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
  const int k = column + (lvFldON ? 0 : 1);
  const int key = KeyOfColumn(k, currentLF);
  if (key < 0) return;
  SortRows(key);
}

void TreeListView::SortRows(int key) {
  if (currentLF) {
    ShowStatus(U8("ソート中"));
    const int view = ViewInUse();
    int start = -1;
    int end = -1;
    const int current = currentLF->GetSortState(view, start, end);
    if (current == key && start == lfStart && end == lfEnd)
      currentLF->Reverse(view, lfStart, lfEnd);
    else
      currentLF->Sort(key, view, lfStart, lfEnd);
    ShowStatus(U8("ソート終了"));
  }
  FillRows(currentLF, lfNowStart, lfNowEnd);
}

void TreeListView::SetDisplayAll(int toggleButton) {
  if (toggleButton) btnAll->setChecked(!btnAll->isChecked());
  SetColumns(btnAll->isChecked() ? 1 : 0);
}

void TreeListView::RevealRecord(MyListFile* list, int i) {
  if (lvFldON || !list) return;
  QTreeWidgetItem* node = list->GetTreeNode(list->GetTreeID(i));
  if (node) {
    treeView->setCurrentItem(node);
    treeView->scrollToItem(node);
  }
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
  if (QTreeWidgetItem* row = listView->topLevelItem((i - b) % lvMaxRow)) {
    listView->setCurrentItem(row);
    row->setSelected(true);
    listView->scrollToItem(row, QAbstractItemView::PositionAtTop);
  }
  ShowRowCount();
  ShowLabels();
  UpdatePageButtons();
}
