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

  // The lines as painted at the label's present width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
  Qt::TextElideMode elideMode_ = Qt::ElideMiddle;
};
