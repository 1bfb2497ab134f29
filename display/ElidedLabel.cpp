/*
 * Paints the label's text itself, shortening each line that is too wide for the text rectangle,
 * while text() keeps the whole string. The shrinkable part and the whole tail are each stored with
 * a copy of the text they were set for. Every use compares that copy with text(), so setting a new
 * text drops them without any call. ShownText works out the painted lines and paintEvent draws
 * them. sizeHint asks for no width and minimumSizeHint only for "…" plus the tail, so the layout's
 * width decides how much is shown.
 */
#include "ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <algorithm>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // The window decides the width; the text follows it.
  setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void ElidedLabel::SetElideMode(Qt::TextElideMode mode) {
  elideMode_ = mode;
  update();
}

void ElidedLabel::SetShrinkablePart(qsizetype start, qsizetype length) {
  partOf_ = text();
  partStart_ = start;
  partLength_ = length;
  update();
}

void ElidedLabel::SetWholeTail(qsizetype length) {
  tailOf_ = text();
  tailLength_ = length;
  updateGeometry();
  update();
}

QString ElidedLabel::WholeTail() const {
  if (tailLength_ <= 0 || tailOf_ != text() || tailLength_ > text().size()) return QString();
  return text().right(tailLength_);
}

QString ElidedLabel::ShrinkPart(const QString& line, int width) const {
  if (partStart_ < 0 || partOf_ != text() || line != text() || partStart_ + partLength_ > line.size()) return line;
  const QFontMetrics metrics(font());
  const QString head = line.left(partStart_);
  const QString tail = line.mid(partStart_ + partLength_);
  // This is the room left for the part while head and tail keep their full width. For example, a
  // width of 200, a head of 60 and a tail of 50 give 90 pixels; a negative room is clamped to 0.
  const int room = width - metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail);
  QString part = metrics.elidedText(line.mid(partStart_, partLength_), Qt::ElideRight, std::max(room, 0));
  // elidedText can return an empty string when not even "…" fits, so a lone ellipsis still marks
  // where the part was.
  if (part.isEmpty()) part = QString(QChar(0x2026));
  return head + part + tail;
}

QRect ElidedLabel::TextRect() const {
  const int inset = margin() + std::max(0, indent());
  return contentsRect().adjusted(inset, margin(), -inset, -margin());
}

QString ElidedLabel::ShownText() const {
  const int width = TextRect().width();
  const QFontMetrics metrics(font());
  QStringList lines = text().split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (metrics.horizontalAdvance(line) <= width) continue;
    // Only a single-line text equals text(), so the part and the tail apply to it alone; each line
    // of a multi-line text is elided as it stands.
    const bool whole = line == text();
    line = ShrinkPart(line, width);
    if (metrics.horizontalAdvance(line) <= width) continue;
    const QString tail = whole ? WholeTail() : QString();
    const int room = std::max(width - metrics.horizontalAdvance(tail), 0);
    QString head = metrics.elidedText(line.chopped(tail.size()), elideMode_, room);
    if (head.isEmpty() && !tail.isEmpty()) head = QString(QChar(0x2026));
    line = head + tail;
  }
  return lines.join(QLatin1Char('\n'));
}

QSize ElidedLabel::minimumSizeHint() const {
  const QString tail = WholeTail();
  int width = 0;
  if (!tail.isEmpty()) {
    const QFontMetrics metrics(font());
    // Adds the frame, margins and indent (the widget's width minus the text rectangle's width) to
    // the width of the ellipsis plus the tail.
    width = metrics.horizontalAdvance(QChar(0x2026) + tail) + this->width() - TextRect().width();
  }
  return QSize(width, QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
  return QSize(0, QLabel::sizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  style()->drawItemText(&painter, TextRect(), static_cast<int>(align), palette(), isEnabled(), ShownText(),
                        foregroundRole());
}
