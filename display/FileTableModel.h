// The file table of a pane as a model over a list: a range of positions of
// one record view (optionally chosen through a list of positions), with or
// without the folder column. Cells are formatted from the record when the
// view asks; the model copies nothing out of the list.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <span>
#include <vector>

#include <QString>

#include "ListKinds.h"

class ListFile;

class FileTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Columns numbered as in display-all mode; folder mode leaves out kFolder.
  enum Column { kFolder, kName, kExt, kSize, kTime, kCrc, kMark, kGroup, kColumnCount };

  explicit FileTableModel(QObject* parent = nullptr);

  // Sets the columns (all eight, or without the folder column) and empties
  // the table.
  void SetColumns(bool withFolder);
  bool WithFolder() const { return withFolder_; }
  // The column (display-all numbering) shown at a table column.
  int ColumnKind(int column) const { return column + (withFolder_ ? 0 : 1); }
  // The table column of a column kind, or -1 when it is not shown.
  int ColumnOf(int kind) const;

  // Shows rows first .. last of view of list; with positions, row r shows
  // the record at positions[first + r], else at first + r. A negative first
  // or no list empties the table. Rows already there are rewritten in place
  // (one data change); only the difference is inserted or removed. The list
  // and positions must outlive what is shown (call Clear before destroying).
  void ShowRange(const ListFile* list, View view, int first, int last, std::span<const int32_t> positions = {});
  void Clear() { ShowRange(nullptr, View::kAsRead, -1, -2); }

  // While frozen, the rows show the texts they had when the table froze and
  // nothing is read from the list: another thread may be writing it.
  void Freeze(bool frozen);
  bool Frozen() const { return frozen_; }

  const ListFile* List() const { return list_; }
  View ShownView() const { return view_; }
  // The position in the view shown of a row, or -1.
  int PositionOfRow(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The text of a cell of a column kind for a record position (what data()
  // shows), for callers that know the position but no row.
  QString CellText(int position, int kind) const;

 private:
  const ListFile* list_ = nullptr;
  View view_ = View::kAsRead;
  int first_ = -1;
  int rows_ = 0;
  std::span<const int32_t> positions_;
  bool withFolder_ = false;
  bool frozen_ = false;
  std::vector<QString> frozenTexts_;  // row by row, every column
};
