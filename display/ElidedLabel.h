// A label that never widens its window for a long text: it paints every
// line too wide for it shortened in the middle with "…", so a path keeps its
// start and its file name visible. text() stays the whole text; callers put
// it in the tool tip where people need to read it all.
#pragma once

#include <QLabel>
#include <QString>

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // The lines as painted at the label's present width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
};
