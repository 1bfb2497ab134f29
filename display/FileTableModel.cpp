/*
 * Presents rows of a ListFile as a table without copying records; CellText formats each cell when
 * a view asks for it. A row maps to a record position through first_ and, optionally, positions_.
 * A column maps to a column kind by an offset of one when the folder column is hidden. ShowRange
 * adjusts the row count with remove and insert notifications placed around one data change for the
 * rows kept. Freeze snapshots every display text so that data() stops reading the list.
 */
#include "FileTableModel.h"

#include <algorithm>
#include <cstdio>

#include "FileData.h"
#include "ListFile.h"
#include "QtText.h"
#include "TextHelpers.h"

using QtText::U8;

namespace {

// Indexed by column kind, not by table column; headerData maps a section through ColumnKind.
const char* const kCaptions[FileTableModel::kColumnCount] = {"フォルダ", "名前", "種類", "サイズ",
                                                             "更新日時", "CRC",  "比",   "番号"};

QString Latin(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Sizes are right-aligned, cells and captions alike; every other column
// starts at the left.
Qt::Alignment AlignmentOf(int kind) {
  return (kind == FileTableModel::kSize ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

FileTableModel::FileTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void FileTableModel::SetColumns(bool withFolder) {
  beginResetModel();
  withFolder_ = withFolder;
  list_ = nullptr;
  first_ = -1;
  rows_ = 0;
  positions_ = {};
  endResetModel();
}

int FileTableModel::ColumnOf(int kind) const {
  // For example, without the folder column kName (1) is table column 0, and kFolder gives -1.
  const int column = kind - (withFolder_ ? 0 : 1);
  return column >= 0 && column < columnCount() ? column : -1;
}

void FileTableModel::ShowRange(const ListFile* list, View view, int first, int last,
                               std::span<const int32_t> positions) {
  const int rows = (list && first >= 0 && last >= first) ? last - first + 1 : 0;
  // Rows keep what they show while rows are removed or inserted beside
  // them; the rewrite of the kept rows is a change of their data.
  if (rows < rows_) {
    // Rows are removed before list_ and first_ change, so views still read the old records for the
    // rows that are going. For example, shrinking from 10 rows to 4 removes rows 4 to 9.
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  list_ = rows ? list : nullptr;
  view_ = view;
  first_ = rows ? first : -1;
  positions_ = rows ? positions : std::span<const int32_t>();
  // Covers only the rows that stay. New rows are announced after the new state is set, so their
  // first read already sees it.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
}

void FileTableModel::Freeze(bool frozen) {
  frozenTexts_.clear();
  frozen_ = frozen;
  if (!frozen) return;
  const int columns = columnCount();
  // Freezing reads every cell once through CellText, from the list as it stands at this call;
  // unfreezing only drops the texts.
  frozenTexts_.reserve(static_cast<size_t>(rows_) * static_cast<size_t>(columns));
  for (int row = 0; row < rows_; ++row) {
    const int position = PositionOfRow(row);
    for (int column = 0; column < columns; ++column) frozenTexts_.push_back(CellText(position, ColumnKind(column)));
  }
}

int FileTableModel::PositionOfRow(int row) const {
  if (row < 0 || row >= rows_) return -1;
  const int at = first_ + row;
  if (positions_.empty()) return at;
  // For example, first_ 5 and row 2 give position 7, or positions_[7] when positions were given;
  // an index beyond positions_ gives -1.
  return at < static_cast<int>(positions_.size()) ? positions_[static_cast<size_t>(at)] : -1;
}

int FileTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int FileTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : (withFolder_ ? kColumnCount : kColumnCount - 1);
}

Qt::ItemFlags FileTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QString FileTableModel::CellText(int position, int kind) const {
  const FileData* f = list_ ? list_->RecordAt(position, view_) : nullptr;
  if (!f) return QString();
  switch (kind) {
    case kFolder: return QtText::ToDisplayPath(f->Folder());
    case kName: return QtText::ToDisplay(f->Name());
    case kExt: return QtText::ToDisplay(f->Ext());
    // A field whose bit in validFields is clear shows as an empty cell.
    case kSize: return (f->validFields & field::kSize) ? Latin(FormatSize(f->size)) : QString();
    case kTime: return (f->validFields & field::kTime) ? Latin(FormatLocalTime(f->mtime, '/')) : QString();
    case kCrc: {
      if (!(f->validFields & field::kCrc)) return QString();
      char crc[8];
      // Written in uppercase hexadecimal, padded to at least four digits.
      std::snprintf(crc, sizeof crc, "%04X", static_cast<unsigned>(f->crc));
      return QString::fromLatin1(crc);
    }
    case kMark: return U8(MarkText(f->state));
    // Group 0 means no group and shows as empty.
    case kGroup: return f->doubledIndex != 0 ? QString::number(f->doubledIndex) : QString();
    default: return QString();
  }
}

QVariant FileTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount()) return QVariant();
  const int kind = ColumnKind(index.column());
  if (role == Qt::DisplayRole && frozen_) {
    const size_t at =
        static_cast<size_t>(index.row()) * static_cast<size_t>(columnCount()) + static_cast<size_t>(index.column());
    // Rows inserted after the freeze have no snapshot and show as empty.
    return at < frozenTexts_.size() ? frozenTexts_[at] : QString();
  }
  if (role == Qt::DisplayRole) return CellText(PositionOfRow(index.row()), kind);
  // Alignment depends only on the column kind, so it is answered even while the model is frozen.
  if (role == Qt::TextAlignmentRole) return static_cast<int>(AlignmentOf(kind));
  return QVariant();
}

QVariant FileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
  const int kind = ColumnKind(section);
  if (role == Qt::DisplayRole) return U8(kCaptions[kind]);
  if (role == Qt::TextAlignmentRole) return static_cast<int>(AlignmentOf(kind));
  return QVariant();
}
