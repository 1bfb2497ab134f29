// A label that never widens its window for a long text: it paints every
// line too wide for it shortened with "…" at a character boundary, in the
// middle by default, so a path keeps its start and its file name visible. text() stays the whole text; callers put
// it in the tool tip where people need to read it all.
#pragma once

#include <QLabel>
#include <QString>

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // Where a line too wide loses its characters: Qt::ElideMiddle (the
  // default) or Qt::ElideRight (a text read from its start).
  void SetElideMode(Qt::TextElideMode mode);

  // A stretch of the text (set after the text; a new text forgets it) that
  // gives up its characters first when the text is too wide: the rest then
  // stays whole as long as it fits. A negative start: none.
  void SetShrinkablePart(qsizetype start, qsizetype length);

  // The last length characters of the text (set after the text; a new text
  // forgets them) are never shortened: what comes before them gives way
  // (after the shrinkable part), and the label is never narrower than they
  // need. 0: none.
  void SetWholeTail(qsizetype length);

  // The lines as painted at the label's present width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
  // line with the shrinkable part shortened to fit width, if it can.
  QString ShrinkPart(const QString& line, int width) const;
  // The whole tail of the present text, or an empty text.
  QString WholeTail() const;
  Qt::TextElideMode elideMode_ = Qt::ElideMiddle;
  QString partOf_;  // the text the part was set for
  qsizetype partStart_ = -1;
  qsizetype partLength_ = 0;
  QString tailOf_;  // the text the tail was set for
  qsizetype tailLength_ = 0;
};
