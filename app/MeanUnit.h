// The legend: what each tree image means.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class TMeanBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 8;

  explicit TMeanBox(QWidget* parent = nullptr);

  // Shows the legend modally (through the screen layer's dialog seam).
  int ShowModal();

  // The tree image (0 .. 29) shown in row i.
  static int RowImageIndex(int i);

  // Row i: its picture and its text.
  std::array<QLabel*, kRows> Image;
  std::array<QLabel*, kRows> Label;
  QPushButton* OKBtn;
};
