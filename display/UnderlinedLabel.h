// A label underlined by a rule of its own, drawn one blank pixel row below
// the lowest row of the font's glyphs. The font's underline lies on that
// lowest row, where an underscore is drawn, and would hide every underscore
// of the text ("作業_控え" would read "作業 控え"). The text sits at the top of
// the label; the label is two rows taller than its text for the gap and the
// rule.
#pragma once

#include <QLabel>

class UnderlinedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit UnderlinedLabel(const QString& text, QWidget* parent = nullptr);

  // The row of the rule, in the label's coordinates.
  int RuleRow() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
