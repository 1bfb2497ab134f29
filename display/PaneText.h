// Small helpers the pane's source files share: the internal text kept in an
// item's data and the program's own UTF-8 literals.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTreeWidgetItem>
#include <string>
#include <string_view>

#include "QtText.h"
#include "TreeListView.h"

namespace PaneText {

// Shows internal as the item's text of column and keeps the bytes in its data.
inline void SetItemText(QTreeWidgetItem* item, int column, std::string_view internal, bool isPath = false) {
  item->setText(column, isPath ? QtText::ToDisplayPath(internal) : QtText::ToDisplay(internal));
  item->setData(column, paneRole::kInternalText, QByteArray(internal.data(), static_cast<qsizetype>(internal.size())));
}

// The internal bytes kept with an item's column.
inline std::string ItemText(const QTreeWidgetItem* item, int column) {
  const QByteArray bytes = item->data(column, paneRole::kInternalText).toByteArray();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace PaneText
