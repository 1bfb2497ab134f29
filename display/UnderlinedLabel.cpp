/*
 * Draws its own rule under the text after QLabel has painted, at RuleRow, one blank pixel row
 * below the glyphs' lowest row. The size hints add the two rows that the gap and the rule need.
 */
#include "UnderlinedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {
// The blank row between the glyphs and the rule, and the rule's row.
constexpr int kRuleRows = 2;
}  // namespace

UnderlinedLabel::UnderlinedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int UnderlinedLabel::RuleRow() const {
  const QFontMetrics metrics(font());
  // With top 0, margin 0, ascent 10 and descent 3, the glyphs fill rows 0 to 12, row 13 stays
  // blank and the rule lands on row 14.
  return contentsRect().top() + margin() + metrics.ascent() + metrics.descent() + 1;
}

QSize UnderlinedLabel::minimumSizeHint() const {
  return QLabel::minimumSizeHint() + QSize(0, kRuleRows);
}

QSize UnderlinedLabel::sizeHint() const {
  return QLabel::sizeHint() + QSize(0, kRuleRows);
}

void UnderlinedLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  const QString shown = text();
  if (shown.isEmpty()) return;
  const QFontMetrics metrics(font());
  const QRect area = contentsRect().adjusted(margin() + std::max(0, indent()), 0, -margin(), 0);
  // The rule spans the text's advance from the indented left edge but is clipped to the contents
  // area, so long text never carries it past the right margin.
  const int right = std::min(area.right(), area.left() + metrics.horizontalAdvance(shown) - 1);
  QPainter painter(this);
  painter.setPen(QPen(palette().color(foregroundRole()), metrics.lineWidth()));
  const int row = RuleRow();
  painter.drawLine(area.left(), row, right, row);
}
